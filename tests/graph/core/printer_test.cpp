#include "fixture.h"

#include "device/png_sheet.h"
#include "golden.h"
#include "sheet_check.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

using namespace coretest;

const char* kPrinterDesc =
    "device printer\n"
    "title \"BGI Printer test\"\n"
    "mode \"13 x 5, 16 colours\" size=13x5 colours=16 pages=2 aspect=1/1\n"
    "mode \"13 x 3, 2 colours\" size=13x3 colours=2 pages=1 aspect=1/1\n"
    "mode \"5 x 3, 4 colours\" size=5x3 colours=4 pages=1 aspect=1/1\n"
    "mode \"160 x 100, 16 colours\" size=160x100 colours=16 pages=1 aspect=1/1\n";

using sheet_check::Image;

Image decode(const std::string& file) { return sheet_check::read_png(file); }

graph::detail::Rgb rgb_at(const Image& img, int x, int y) {
    const std::uint32_t c = img.at(x, y);
    return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
}

std::set<std::string> names_in(const std::string& dir) {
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
    graph::closegraph();  // both pages
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ((std::set<std::string>{"sheet-002.png", "sheet-007.png", "sheet-x.png", "sheet-008.png",
                                     "sheet-009.png", "sheet-010.png", "sheets.pdf"}),
              names_in(out));
    EXPECT_EQ("keep", read_bytes(out + "/sheet-007.png"));
    EXPECT_EQ(13, decode(out + "/sheet-008.png").width);
    EXPECT_EQ(0, graph::getlostoutput().sheets);
}

TEST_F(Printer, SetGraphModePrintsBeforeItClears) {
    const std::string out = dir / "again";
    print_mode(2, "dir=" + out);
    graph::putpixel(0, 0, 1);
    graph::setgraphmode(2);
    EXPECT_EQ(std::set<std::string>{"sheet-001.png"}, names_in(out));
    EXPECT_EQ(0644u, static_cast<unsigned>(fs::status(out + "/sheet-001.png").permissions()));
    graph::closegraph();  // the cleared page is blank: no second sheet
    EXPECT_EQ((std::set<std::string>{"sheet-001.png", "sheets.pdf"}), names_in(out));
}

// Paper: displayed black is the white of the paper and displayed white the
// black of the ink, whichever register or value shows them; every other
// colour prints as the palette and the DAC show it. ink=screen keeps the
// screen's colours.
TEST_F(Printer, ColoursPrintOnPaperUnlessTheInkIsTheScreens) {
    using graph::detail::Rgb;
    constexpr Rgb white{255, 255, 255}, black{0, 0, 0};
    struct Case { const char* settings; bool paper; };
    for (const Case c : {Case{"", true}, Case{"ink=paper", true}, Case{"ink=screen", false}, Case{"INK=Screen", false}}) {
        SCOPED_TRACE(c.settings);
        const graph::detail::OwnContext run;  // each case a run of its own
        const std::string out = dir / (std::string("c") + c.settings);
        print_mode(1, std::string("dir=") + out + "," + c.settings);  // 13 x 5, 16 colours
        for (int x = 0; x < 13; ++x) graph::putpixel(x, 0, x);
        graph::setpalette(1, 4);               // value 1 shows red
        graph::setrgbpalette(2, 63, 63, 0);    // value 2 shows yellow
        graph::setrgbpalette(6, 63, 63, 63);   // value 6 shows white
        graph::setrgbpalette(7, 0, 0, 0);      // value 7 shows black
        graph::setrgbpalette(8, 0, 0, 1);      // value 8 shows all but black
        graph::closegraph();
        const Image img = decode(out + "/sheet-001.png");
        ASSERT_EQ(13, img.width);
        ASSERT_EQ(5, img.height);
        EXPECT_EQ(c.paper ? white : black, rgb_at(img, 0, 0));
        EXPECT_EQ(c.paper ? white : black, rgb_at(img, 12, 4));  // the page's ground
        EXPECT_EQ((Rgb{170, 0, 0}), rgb_at(img, 1, 0));
        EXPECT_EQ((Rgb{255, 255, 0}), rgb_at(img, 2, 0));
        EXPECT_EQ((Rgb{0, 170, 170}), rgb_at(img, 3, 0));
        EXPECT_EQ(c.paper ? black : white, rgb_at(img, 6, 0));
        EXPECT_EQ(c.paper ? white : black, rgb_at(img, 7, 0));
        EXPECT_EQ((Rgb{0, 0, 4}), rgb_at(img, 8, 0));
        EXPECT_EQ((Rgb{85, 85, 255}), rgb_at(img, 9, 0));
        EXPECT_EQ((Rgb{255, 85, 85}), rgb_at(img, 12, 0));
    }
}

// A printed sheet to look at: the screen's white drawing on black comes out
// as black ink on white paper, the colours as they are.
TEST_F(Printer, PrintedSheetMatchesGolden) {
    const std::string out = dir / "golden";
    print_mode(4, "dir=" + out);  // 160 x 100, 16 colours
    graph::setcolor(15);
    graph::rectangle(0, 0, 159, 99);
    graph::outtextxy(4, 4, "On paper");
    for (int c = 1; c < 16; ++c) {
        graph::setfillstyle(1, c);
        graph::bar(4 + (c - 1) * 10, 20, 11 + (c - 1) * 10, 50);
    }
    graph::setfillstyle(9, 15);
    graph::fillellipse(40, 75, 30, 18);
    graph::circle(115, 75, 20);
    graph::closegraph();
    golden::Image sheet;
    ASSERT_TRUE(golden::read_png(out + "/sheet-001.png", sheet));
    EXPECT_TRUE(golden::matches_image("printer/paper", sheet));
}

TEST_F(Printer, InkIsAPrinterItemOfTwoWords) {
    struct Case { const char* text; int result; bool screen; };
    for (const Case c : {Case{"ink=screen", 0, true}, Case{"ink=paper", 0, false}, Case{"ink = SCREEN", 0, true},
                         Case{"ink=black", -11, false}, Case{"ink", -11, false}, Case{"ink=", -11, false}}) {
        const graph::detail::OwnContext run;  // each case a run of its own
        start(dir.path(), "TPRN", 0);
        graph::outtext(c.text);
        EXPECT_EQ(c.result, graph::graphresult()) << c.text;
        EXPECT_EQ(c.screen, ctx().registry.settings().screen_ink) << c.text;
    }
}

TEST_F(Printer, PacksTwoAndFourColourRows) {
    const std::string out = dir / "bits";
    print_mode(2, "dir=" + out);  // 13 x 3, 2 colours: an odd width across bytes
    for (int x = 0; x < 13; x += 3) graph::putpixel(x, 1, 1);
    graph::closegraph();
    print_mode(3, "dir=" + out);  // 5 x 3, 4 colours
    for (int x = 0; x < 5; ++x) graph::putpixel(x, 2, x);
    graph::closegraph();
    const Image two = decode(out + "/sheet-001.png");
    ASSERT_EQ(13, two.width);
    for (int x = 0; x < 13; ++x) {
        EXPECT_EQ(x % 3 == 0 ? 0u : 0xFFFFFFu, two.at(x, 1)) << x;
        EXPECT_EQ(0xFFFFFFu, two.at(x, 0)) << x;
    }
    const Image four = decode(out + "/sheet-002.png");
    ASSERT_EQ(5, four.width);
    EXPECT_EQ(0x55FFFFu, four.at(1, 2));
    EXPECT_EQ(0xFF55FFu, four.at(2, 2));
    EXPECT_EQ(0x000000u, four.at(3, 2));  // white, in ink
    EXPECT_EQ(0xFFFFFFu, four.at(4, 2));  // 4 is kept modulo 4 colours: paper
}

TEST_F(Printer, DefaultFolderIsMadeInTheCurrentFolder) {
    const fs::path old = fs::current_path();
    fs::current_path(dir.path());
    print_mode(2, "");
    graph::putpixel(0, 0, 1);
    graph::closegraph();
    fs::current_path(old);
    EXPECT_EQ((std::set<std::string>{"sheet-001.png", "sheets.pdf"}), names_in(dir / "printout"));
}

TEST_F(Printer, UnwritableSheetIsReportedAndTheRunGoesOn) {
    write_bytes(dir / "plain-file", "x");
    const std::string out = dir / "plain-file/sub";  // cannot be made, not even by root
    print_mode(2, "dir=" + out);
    graph::putpixel(0, 0, 1);
    testing::internal::CaptureStderr();
    graph::cleardevice();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(-12, graph::graphresult());
    EXPECT_NE(std::string::npos, err.find(out + "/sheet-001.png")) << err;
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    EXPECT_EQ(0, graph::getpixel(0, 0));  // the page is cleared all the same
    graph::putpixel(0, 0, 1);
    EXPECT_EQ(1, graph::getpixel(0, 0));
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(1, graph::getlostoutput().sheets);

    // The program's handler takes the same line; every sheet lost counts.
    static std::vector<std::string> messages;
    graph::setmessagehandler([](std::string_view line) { messages.emplace_back(line); });
    graph::closegraph();
    EXPECT_EQ(std::vector<std::string>{"Printer: sheet " + out + "/sheet-001.png not printed: cannot make folder " + out +
                                       ": Not a directory"},
              messages);
    EXPECT_EQ(2, graph::getlostoutput().sheets);
    EXPECT_FALSE(graph::getlostoutput().trace);
    EXPECT_FALSE(graph::getlostoutput().document);  // no sheet, so no document to write
    EXPECT_EQ((std::set<std::string>{"TPRN.BGI", "plain-file"}), names_in(dir.path()));
}

// The sheet says how large its dots are, so that it prints at its real
// size: the mode's dpi= field, else what its name says, else 150 across and
// what the aspect ratio makes of that down.
TEST_F(Printer, SheetsCarryTheSizeOfTheirDots) {
    struct Case { const char* mode; int xdpi, ydpi; };
    const Case cases[] = {
        {"mode m size=8x4 colours=2 pages=1 aspect=6000/10000 dpi=120x72", 120, 72},
        {"mode m size=8x4 colours=16 pages=1 aspect=1/1 dpi=300", 300, 300},
        {"mode \"8 x 4 at 96 dpi\" size=8x4 colours=2 pages=1 aspect=1/1", 96, 96},
        {"mode \"8 x 4, 60 x 72 dpi\" size=8x4 colours=2 pages=1 aspect=1/1", 60, 72},
        {"mode m size=8x4 colours=4 pages=1 aspect=5000/10000", 150, 75},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const graph::detail::OwnContext run;  // each case a run of its own
        write_bytes(dir / "TDPI.BGI", driver_bytes("p", std::string("device printer\ntitle \"BGI Printer\"\n") + c.mode + "\n"));
        start(dir.path(), "TDPI", 0);
        graph::outtext("dir=" + (dir / "dpi"));
        start(dir.path(), "TDPI", 1);
        ASSERT_EQ(0, graph::graphresult());
        graph::putpixel(1, 1, 1);
        graph::closegraph();
        char name[32];
        std::snprintf(name, sizeof name, "/sheet-%03d.png", ++n);
        sheet_check::Phys phys;
        ASSERT_TRUE(sheet_check::read_phys(dir / "dpi" + name, phys));
        EXPECT_TRUE(phys.metre);
        EXPECT_EQ(c.xdpi, sheet_check::dpi_of(phys.x));
        EXPECT_EQ(c.ydpi, sheet_check::dpi_of(phys.y));
    }
    EXPECT_EQ(4724u, graph::detail::dots_per_metre(120));  // 4724.4
    EXPECT_EQ(2835u, graph::detail::dots_per_metre(72));   // 2834.6
}

TEST_F(Printer, EncodingErrorsAreReported) {
    // A stream that refuses every write stands in for a full disk.
    std::FILE* f = std::fopen("/dev/full", "wb");
    ASSERT_NE(nullptr, f);
    std::setvbuf(f, nullptr, _IONBF, 0);
    std::vector<std::uint8_t> px(64 * 64, 1);
    EXPECT_NE("", graph::detail::write_png_sheet(f, graph::detail::Sheet{px.data(), 64, 64, 16, {}, 0, 0}));
    std::fclose(f);
}

}  // namespace
