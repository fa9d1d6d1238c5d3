/*
 * Runs the printer device end to end: draws on a page, lets it print to a PNG file, and decodes
 * the file to compare pixels. A page is printed when it is cleared, when the mode is set again or
 * when graphics close, unless it is blank. Settings such as the output folder are sent as text in
 * the title mode, before the real mode starts. The later tests cover sheets that cannot be
 * written, which are reported, counted and then passed over so that drawing can go on.
 */
#include "fixture.h"

#include "device/png_sheet.h"

#include <png.h>

#include <set>
#include <vector>

namespace {

using namespace coretest;

// Mode 0 is the title, so the sizes below are modes 1 to 3. Widths of 13 and 5 leave the last byte
// of a packed row partly filled.
const char* kPrinterDesc =
    "device printer\n"
    "title \"BGI Printer test\"\n"
    "mode \"13 x 5, 16 colours\" size=13x5 colours=16 pages=2 aspect=1/1\n"
    "mode \"13 x 3, 2 colours\" size=13x3 colours=2 pages=1 aspect=1/1\n"
    "mode \"5 x 3, 4 colours\" size=5x3 colours=4 pages=1 aspect=1/1\n";

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    graph::detail::Rgb at(int x, int y) const {
        // Three bytes a pixel, row by row: in a 13-wide image (2, 1) starts at (13 + 2) * 3 = 45.
        // The position is not checked, so callers must make sure of the size first.
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Reads a PNG through libpng's simplified interface, which turns any stored format into 8-bit RGB.
// A failure gives an image of width 0, which is why tests assert the width before they look at
// pixels.
Image decode(const std::string& file) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    Image out;
    if (!png_image_begin_read_from_file(&img, file.c_str())) return out;
    img.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgb.data(), 0, nullptr)) return {};
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    return out;
}

std::set<std::string> names_in(const std::string& dir) {
    // A set makes the comparison independent of the order in which the folder is listed.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

class Printer : public Core {
protected:
    void SetUp() override {
        Core::SetUp();
        write_bytes(dir / "TPRN.BGI", driver_bytes("p", kPrinterDesc));
    }
    // Starts the title mode, hands over the settings, then starts `mode`.
    void print_mode(int mode, const std::string& settings) {
        // Text sent in the title mode is taken as settings, and these must outlive the second
        // start that opens the real mode. A failed ASSERT here leaves only this helper, not the
        // calling test.
        start(dir.path(), "TPRN", 0);
        graph::outtext(settings);
        ASSERT_EQ(0, graph::graphresult());
        start(dir.path(), "TPRN", mode);
        ASSERT_EQ(0, graph::graphresult());
    }
    TempDir dir;
};

TEST_F(Printer, SheetsAreNumberedOnAndNeverOverwritten) {
    const std::string out = dir / "sheets";
    fs::create_directory(out);
    // Numbering goes on from the highest sheet, 7, so the next is 008 and the gaps below it stay
    // open. The name sheet-x has no number and does not count.
    write_bytes(out + "/sheet-002.png", "keep");
    write_bytes(out + "/sheet-007.png", "keep");
    write_bytes(out + "/sheet-x.png", "");
    print_mode(1, "dir=" + out);
    graph::cleardevice();  // blank page: nothing printed
    graph::putpixel(0, 0, 1);
    graph::cleardevice();
    graph::putpixel(1, 1, 2);
    graph::setactivepage(1);
    graph::putpixel(2, 2, 3);
    // Page 0 was drawn on again after sheet 008, so closing prints it and page 1 as 009 and 010.
    graph::closegraph();  // both pages
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ((std::set<std::string>{"sheet-002.png", "sheet-007.png", "sheet-x.png", "sheet-008.png",
                                     "sheet-009.png", "sheet-010.png"}),
              names_in(out));
    EXPECT_EQ("keep", read_bytes(out + "/sheet-007.png"));
    EXPECT_EQ(13, decode(out + "/sheet-008.png").width);
    EXPECT_EQ(0, graph::getlostoutput().sheets);
}

TEST_F(Printer, SetGraphModePrintsBeforeItClears) {
    const std::string out = dir / "again";
    print_mode(2, "dir=" + out);
    graph::putpixel(0, 0, 1);
    // Setting the same mode again clears the page, so the drawing has to be printed before that
    // happens.
    graph::setgraphmode(2);
    EXPECT_EQ(std::set<std::string>{"sheet-001.png"}, names_in(out));
    EXPECT_EQ(0644u, static_cast<unsigned>(fs::status(out + "/sheet-001.png").permissions()));
    graph::closegraph();  // the cleared page is blank: no second sheet
    EXPECT_EQ(1u, names_in(out).size());
}

TEST_F(Printer, ColoursAreThoseThePaletteShows) {
    const std::string out = dir / "c";
    print_mode(1, "dir=" + out);  // 13 x 5, 16 colours
    for (int x = 0; x < 13; ++x) graph::putpixel(x, 0, x);
    // The palette changes after the pixels are drawn, yet the sheet shows the new colours: they
    // are looked up at printing. Register 4 has a red level of 42, which prints as 170.
    graph::setpalette(1, 4);               // value 1 shows red
    graph::setrgbpalette(2, 63, 63, 0);    // value 2 shows yellow
    graph::closegraph();
    const Image img = decode(out + "/sheet-001.png");
    ASSERT_EQ(13, img.width);
    ASSERT_EQ(5, img.height);
    EXPECT_EQ((graph::detail::Rgb{0, 0, 0}), img.at(0, 0));
    EXPECT_EQ((graph::detail::Rgb{170, 0, 0}), img.at(1, 0));
    EXPECT_EQ((graph::detail::Rgb{255, 255, 0}), img.at(2, 0));
    EXPECT_EQ((graph::detail::Rgb{85, 85, 255}), img.at(9, 0));
    EXPECT_EQ((graph::detail::Rgb{0, 0, 0}), img.at(12, 4));
}

TEST_F(Printer, PacksTwoAndFourColourRows) {
    const std::string out = dir / "bits";
    print_mode(2, "dir=" + out);  // 13 x 3, 2 colours: an odd width across bytes
    // Marks columns 0, 3, 6, 9 and 12. At one bit a pixel the last two fall in the second byte of
    // the row, so a mistake at the byte border would show.
    for (int x = 0; x < 13; x += 3) graph::putpixel(x, 1, 1);
    graph::closegraph();
    print_mode(3, "dir=" + out);  // 5 x 3, 4 colours
    for (int x = 0; x < 5; ++x) graph::putpixel(x, 2, x);
    graph::closegraph();
    const Image two = decode(out + "/sheet-001.png");
    ASSERT_EQ(13, two.width);
    for (int x = 0; x < 13; ++x) {
        EXPECT_EQ(x % 3 == 0 ? 255 : 0, two.at(x, 1)[0]) << x;
        EXPECT_EQ(0, two.at(x, 0)[0]) << x;
    }
    // A new run in the same folder carries on the numbering, so the four-colour page is sheet 002.
    const Image four = decode(out + "/sheet-002.png");
    ASSERT_EQ(5, four.width);
    EXPECT_EQ((graph::detail::Rgb{85, 255, 255}), four.at(1, 2));
    EXPECT_EQ((graph::detail::Rgb{255, 85, 255}), four.at(2, 2));
    EXPECT_EQ((graph::detail::Rgb{255, 255, 255}), four.at(3, 2));
    EXPECT_EQ((graph::detail::Rgb{0, 0, 0}), four.at(4, 2));  // 4 is kept modulo 4 colours
}

TEST_F(Printer, DefaultFolderIsMadeInTheCurrentFolder) {
    const fs::path old = fs::current_path();
    fs::current_path(dir.path());
    print_mode(2, "");
    graph::putpixel(0, 0, 1);
    graph::closegraph();
    // The current folder is put back only after closegraph has printed, since the default folder
    // is made relative to it.
    fs::current_path(old);
    EXPECT_EQ(std::set<std::string>{"sheet-001.png"}, names_in(dir / "printout"));
}

TEST_F(Printer, UnwritableSheetIsReportedAndTheRunGoesOn) {
    // A plain file stands where a parent folder is needed, so making the folder fails whatever the
    // user's rights.
    write_bytes(dir / "plain-file", "x");
    const std::string out = dir / "plain-file/sub";  // cannot be made, not even by root
    print_mode(2, "dir=" + out);
    graph::putpixel(0, 0, 1);
    testing::internal::CaptureStderr();
    graph::cleardevice();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(-12, graph::graphresult());
    EXPECT_NE(std::string::npos, err.find(out + "/sheet-001.png")) << err;
    // One lost sheet gives exactly one line on standard error.
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    EXPECT_EQ(0, graph::getpixel(0, 0));  // the page is cleared all the same
    graph::putpixel(0, 0, 1);
    EXPECT_EQ(1, graph::getpixel(0, 0));
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(1, graph::getlostoutput().sheets);

    // The program's handler takes the same line; every sheet lost counts.
    static std::vector<std::string> messages;
    // A lambda without captures can use messages because the vector is static.
    graph::setmessagehandler([](std::string_view line) { messages.emplace_back(line); });
    graph::closegraph();
    // The first failure used up no number, so the second lost sheet is named sheet-001 again.
    EXPECT_EQ(std::vector<std::string>{"Printer: sheet " + out + "/sheet-001.png not printed: cannot make folder " + out +
                                       ": Not a directory"},
              messages);
    // Reading the count earlier did not reset it: one sheet from cleardevice and one from
    // closegraph make two.
    EXPECT_EQ(2, graph::getlostoutput().sheets);
    EXPECT_FALSE(graph::getlostoutput().trace);
    EXPECT_EQ((std::set<std::string>{"TPRN.BGI", "plain-file"}), names_in(dir.path()));
}

TEST_F(Printer, EncodingErrorsAreReported) {
    // A stream that refuses every write stands in for a full disk.
    std::FILE* f = std::fopen("/dev/full", "wb");
    ASSERT_NE(nullptr, f);
    // Without a buffer each write reaches the device at once and fails inside write_png_sheet; a
    // buffered stream could hide the error until it is closed.
    std::setvbuf(f, nullptr, _IONBF, 0);
    std::array<graph::detail::Rgb, 256> rgb{};
    std::vector<std::uint8_t> px(64 * 64, 1);
    // The function returns an error text, which must not be empty here, and leaves the stream open
    // for the caller to close.
    EXPECT_NE("", graph::detail::write_png_sheet(f, px.data(), 64, 64, 16, rgb));
    std::fclose(f);
}

}  // namespace
