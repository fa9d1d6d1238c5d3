// The printer's sheets.pdf: the sheets of this run, one page each at its
// real size, in print order, put in place whole when graphics closes.
#include "fixture.h"

#include "sheet_check.h"

#include <set>
#include <vector>

namespace {

using namespace coretest;
using sheet_check::Image;

const char* kDocDesc =
    "device printer\n"
    "title \"BGI Printer test\"\n"
    "mode \"40 x 30 at 120 x 72 dpi, 2 colours\" size=40x30 colours=2 pages=2 aspect=6000/10000\n"
    "mode \"24 x 16, 16 colours\" size=24x16 colours=16 pages=1 aspect=1/1 dpi=96\n";

struct Dpi { int x, y; };
constexpr Dpi kDots[] = {{0, 0}, {120, 72}, {96, 96}};  // by mode

std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

std::string sheet(const std::string& dir, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/sheet-%03d.png", n);
    return dir + name;
}

std::vector<sheet_check::PageSize> pages_of(const std::string& pdf) {
    std::vector<sheet_check::PageSize> pages;
    std::string why;
    EXPECT_TRUE(sheet_check::read_pages(pdf, pages, why)) << why;
    return pages;
}

// Page `page` of the document shows the sheet in `png` dot for dot.
void ExpectPageShows(const std::string& pdf, int page, const std::string& png, Dpi dots) {
    SCOPED_TRACE("page " + std::to_string(page) + " against " + png);
    const Image want = sheet_check::read_png(png);
    const Image got = sheet_check::render_page(pdf, page, dots.x, dots.y);
    ASSERT_GT(want.width, 0);
    ASSERT_EQ(want.width, got.width);
    ASSERT_EQ(want.height, got.height);
    EXPECT_EQ(0, sheet_check::differing(want, got));
}

void ExpectPageSize(const sheet_check::PageSize& page, int width, int height, Dpi dots) {
    EXPECT_NEAR(width * 72.0 / dots.x, page.width, 0.01);
    EXPECT_NEAR(height * 72.0 / dots.y, page.height, 0.01);
}

class SheetDocument : public Core {
protected:
    void SetUp() override {
        Core::SetUp();
        write_bytes(dir / "TDOC.BGI", driver_bytes("p", kDocDesc));
        out = dir / "out";
    }
    void print_mode(int mode, const std::string& settings) {
        start(dir.path(), "TDOC", 0);
        graph::outtext(settings);
        start(dir.path(), "TDOC", mode);
        ASSERT_EQ(0, graph::graphresult());
    }
    TempDir dir;
    std::string out;
};

TEST_F(SheetDocument, HoldsTheSheetsOfThisRunInPrintOrderAtTheirSize) {
    fs::create_directory(out);
    write_bytes(out + "/sheet-001.png", "an older run's sheet");
    write_bytes(out + "/sheets.pdf", "an older run's document");
    print_mode(1, "dir=" + out);
    graph::line(0, 0, 39, 29);
    graph::cleardevice();                 // sheet 2
    graph::rectangle(2, 3, 30, 20);       // sheet 3, at closegraph
    graph::setactivepage(1);
    graph::bar(5, 5, 9, 25);              // sheet 4, the second page
    graph::closegraph();
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_FALSE(graph::getlostoutput().document);
    EXPECT_EQ((std::set<std::string>{"TDOC.BGI", "out"}), names_in(dir.path()));
    EXPECT_EQ((std::set<std::string>{"sheet-001.png", "sheet-002.png", "sheet-003.png", "sheet-004.png", "sheets.pdf"}),
              names_in(out));
    EXPECT_EQ(0644u, static_cast<unsigned>(fs::status(out + "/sheets.pdf").permissions()));
    const std::string pdf = out + "/sheets.pdf";
    const auto pages = pages_of(pdf);
    ASSERT_EQ(3u, pages.size());
    for (int i = 0; i < 3; ++i) {
        ExpectPageSize(pages[static_cast<std::size_t>(i)], 40, 30, kDots[1]);
        ExpectPageShows(pdf, i + 1, sheet(out, i + 2), kDots[1]);
    }
}

// Each graphics session of a run adds its sheets; the document written at
// the end of each holds all of them so far, each page at its own size.
TEST_F(SheetDocument, GoesOnAcrossGraphicsSessions) {
    const std::string pdf = out + "/sheets.pdf";
    print_mode(1, "dir=" + out);
    graph::line(0, 0, 39, 29);
    graph::closegraph();
    ASSERT_EQ(1u, pages_of(pdf).size());

    print_mode(2, "dir=" + out);
    for (int c = 0; c < 16; ++c) graph::putpixel(c, c % 16, c);
    graph::setfillstyle(1, 12);
    graph::bar(16, 2, 22, 12);
    graph::closegraph();
    const auto pages = pages_of(pdf);
    ASSERT_EQ(2u, pages.size());
    ExpectPageSize(pages[0], 40, 30, kDots[1]);
    ExpectPageSize(pages[1], 24, 16, kDots[2]);
    ExpectPageShows(pdf, 1, sheet(out, 1), kDots[1]);
    ExpectPageShows(pdf, 2, sheet(out, 2), kDots[2]);

    // Another folder: a document of its own, with the sheets printed there.
    const std::string other = dir / "other";
    print_mode(1, "dir=" + other);
    graph::circle(20, 15, 10);
    graph::closegraph();
    EXPECT_EQ(1u, pages_of(other + "/sheets.pdf").size());
    ExpectPageShows(other + "/sheets.pdf", 1, sheet(other, 1), kDots[1]);
    EXPECT_EQ(2u, pages_of(pdf).size());
    EXPECT_EQ(0, graph::graphresult());
}

// The sheets of an earlier session come into the document as they were
// printed, whatever became of their files since.
TEST_F(SheetDocument, EarlierSessionsSheetsAsTheyWerePrinted) {
    const std::string pdf = out + "/sheets.pdf";
    print_mode(1, "dir=" + out);
    graph::line(0, 0, 39, 29);
    graph::closegraph();
    const std::string first = dir / "first.png";
    fs::copy_file(sheet(out, 1), first);
    fs::remove(sheet(out, 1));
    print_mode(1, "dir=" + out);
    graph::line(39, 0, 0, 29);
    graph::closegraph();  // printed as sheet-001.png again
    ASSERT_EQ(2u, pages_of(pdf).size());
    ExpectPageShows(pdf, 1, first, kDots[1]);
    ExpectPageShows(pdf, 2, sheet(out, 1), kDots[1]);
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(SheetDocument, NoSheetNoDocument) {
    print_mode(1, "dir=" + out);
    graph::closegraph();  // nothing drawn, nothing printed
    EXPECT_FALSE(fs::exists(out));
    fs::create_directory(out);
    write_bytes(out + "/sheets.pdf", "an older run's document");
    print_mode(1, "dir=" + out);
    graph::cleardevice();
    graph::closegraph();
    EXPECT_EQ("an older run's document", read_bytes(out + "/sheets.pdf"));
}

// A document that cannot be put in place is reported like a sheet that
// cannot be printed, and leaves nothing behind; the sheets stand.
TEST_F(SheetDocument, OneThatCannotBeWrittenIsReportedAndTheOldOneStays) {
    static std::vector<std::string> messages;
    messages.clear();
    graph::setmessagehandler([](std::string_view line) { messages.emplace_back(line); });

    fs::create_directories(out + "/sheets.pdf/in-the-way");
    print_mode(1, "dir=" + out);
    graph::putpixel(1, 1, 1);
    graph::closegraph();
    EXPECT_EQ(-12, graph::graphresult());
    EXPECT_EQ(std::vector<std::string>{"Printer: " + out + "/sheets.pdf not written: a folder, not a file"}, messages);
    EXPECT_TRUE(graph::getlostoutput().document);
    EXPECT_EQ(0, graph::getlostoutput().sheets);
    EXPECT_EQ((std::set<std::string>{"sheet-001.png", "sheets.pdf"}), names_in(out));

    graph::setmessagehandler(nullptr);
}

}  // namespace
