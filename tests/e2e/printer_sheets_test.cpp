// A printer run's output as a person checks it: every sheet is ink on white
// paper and says the size of its dots, and sheets.pdf beside the sheets
// holds each of them, in order, at its real size, however the run ended.
#include "bad_input_support.h"
#include "sheet_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace {

using namespace faults;

// What the printer modes are on paper, as the driver's mode names say.
struct PaperMode {
    int mode;
    int width, height;  // dots
    int xdpi, ydpi;
};
const PaperMode kModes[] = {
    {1, 1754, 1240, 150, 150},  // A4 landscape, 2 colours
    {2, 1754, 1240, 150, 150},  // the same, 16 colours
    {3, 3508, 2480, 300, 300},  // A4 landscape, 2 colours
    {4, 960, 792, 120, 72},     // dot-matrix
};
void PrintTo(const PaperMode& m, std::ostream* os) { *os << "mode " << m.mode; }

// KALEIDO prints the first two pages and starts the third; then `last` ends
// the run while the third is being drawn (graphics closes and prints it).
pty::Options ThreePages(const Folder& dir, int mode, pty::Step last) {
    pty::Options o;
    o.cwd = dir.path.string();
    o.argv = {kKaleido, kDrivers + "PRINTER", "(dir=out)", std::to_string(mode)};
    o.steps = {pty::after(kGoAhead, "x", 150), pty::after("\"Status report", "x", 300),
               pty::after("\"SetAspectRatio", "x", 300)};
    last.wait_for = "\"FillEllipse demonstration\" ..";
    o.steps.push_back(last);
    o.timeout_ms = 60000;
    return o;
}

std::vector<std::string> Sheets(const Folder& dir) {
    std::vector<std::string> sheets;
    for (const auto& p : dir.files(".png")) sheets.push_back(p.string());
    std::sort(sheets.begin(), sheets.end());
    return sheets;
}

// Every sheet of the run: white paper, its dots' size; the document: one
// page for each sheet, in order, of the sheet's physical size, showing it.
void ExpectSheetsAndDocument(const Folder& dir, const PaperMode& m, std::size_t count) {
    const std::vector<std::string> sheets = Sheets(dir);
    ASSERT_EQ(count, sheets.size());
    for (const std::string& s : sheets) {
        SCOPED_TRACE(s);
        sheet_check::Phys phys;
        ASSERT_TRUE(sheet_check::read_phys(s, phys));
        EXPECT_TRUE(phys.metre);
        EXPECT_EQ(m.xdpi, sheet_check::dpi_of(phys.x));
        EXPECT_EQ(m.ydpi, sheet_check::dpi_of(phys.y));
        const sheet_check::Image img = sheet_check::read_png(s);
        ASSERT_EQ(m.width, img.width);
        ASSERT_EQ(m.height, img.height);
        EXPECT_EQ(0xFFFFFFu, sheet_check::commonest_colour(img));
    }
    const std::string pdf = dir / "out/sheets.pdf";
    std::vector<sheet_check::PageSize> pages;
    std::string why;
    ASSERT_TRUE(sheet_check::read_pages(pdf, pages, why)) << why;
    ASSERT_EQ(count, pages.size());
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_NEAR(m.width * 72.0 / m.xdpi, pages[i].width, 0.01);
        EXPECT_NEAR(m.height * 72.0 / m.ydpi, pages[i].height, 0.01);
        const sheet_check::Image page = sheet_check::render_page(pdf, static_cast<int>(i) + 1, m.xdpi, m.ydpi);
        EXPECT_EQ(0, sheet_check::differing(sheet_check::read_png(sheets[i]), page));
    }
    EXPECT_TRUE(dir.files(".tmp").empty());
}

}  // namespace

class EveryPrinterMode : public ::testing::TestWithParam<PaperMode> {};

TEST_P(EveryPrinterMode, SheetsOnPaperAtTheirSizeAndAllInTheDocumentAfterEsc) {
    const PaperMode& m = GetParam();
    Folder dir;
    const pty::Result r = pty::run(ThreePages(dir, m.mode, pty::send("\x1b", 100)));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_code) << r.terminal;
    ExpectSheetsAndDocument(dir, m, 3);
}

INSTANTIATE_TEST_SUITE_P(PrinterSheets, EveryPrinterMode, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

// An ending signal ends the run through its exit procedures: graphics
// closes, the page under way is printed and the document holds it too.
TEST(PrinterSheets, ASignalLeavesEverySheetInTheDocument) {
    Folder dir;
    const pty::Result r = pty::run(ThreePages(dir, 4, pty::signal_after("", SIGTERM, 100)));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(128 + SIGTERM, r.exit_code);
    ExpectSheetsAndDocument(dir, kModes[3], 3);
}

// The sheets of this run fit on the disk, their document does not: it is
// reported, the run ends with the write error, and the document of an
// earlier run is left as it was, with no temporary file beside it. A whole
// run on the dot-matrix sheet: each of its sheets takes up to some 30 kB,
// their document some 140.
TEST(PrinterSheets, ADocumentThatDoesNotFitLeavesThePreviousOne) {
    Folder dir;
    std::filesystem::create_directory(dir.path / "out");
    const std::string previous = "%PDF-1.5 the document of an earlier run";
    dir.put("out/sheets.pdf", previous);
    pty::Options o;
    o.cwd = dir.path.string();
    o.argv = {kKaleido, kDrivers + "PRINTER", "(dir=out)", "4"};
    o.steps = {pty::after(kGoAhead, "x", 150)};
    for (int i = 0; i < 600; ++i) o.steps.push_back(pty::send("x", 20));  // a key every 20 ms: on to the end
    o.file_size_limit = 70000;
    o.timeout_ms = 60000;
    const pty::Result r = pty::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(101, r.exit_code);
    EXPECT_EQ(std::string::npos, r.terminal.find(" not printed: ")) << r.terminal;
    EXPECT_NE(std::string::npos, r.terminal.find("Printer: out/sheets.pdf not written: File too large\r\n"))
        << r.terminal;
    EXPECT_GE(Sheets(dir).size(), 30u);
    std::ifstream in(dir.path / "out/sheets.pdf", std::ios::binary);
    EXPECT_EQ(previous, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    EXPECT_TRUE(dir.files(".tmp").empty());
}
