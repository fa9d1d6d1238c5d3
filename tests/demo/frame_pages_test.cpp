// The page frame, the pacing keys, the printer log and the status report on
// the memory device: the frame's lines are worked out from the page geometry.
#include "trace_expect.h"
#include "kaleido.h"
#include "page_harness.h"
#include "pages.h"

#include "console.h"
#include "graph.h"

#include <gtest/gtest.h>

#include <cstdint>

using traceexpect::Add;
using traceexpect::Screen;

namespace {

constexpr std::uint32_t kSeed = 4711;
// Holds the highest coordinates and colour, not counts, so the screen is 640 by 480 pixels with
// colours 0 to 15. Width and height checks therefore add 1.
const Screen kMode1{639, 479, 15};  // MEMORY.BGI mode 1

std::string S(int v) { return std::to_string(v); }

// Each test queues its keys through Start, calls the page functions directly and compares the
// recorded calls with lines computed from a Screen. Keys must be queued first, because the waiting
// functions take them from that queue.
class FramePages : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a test that returns early still ends its session.
    void TearDown() override { pagetest::Stop(); }

    static void Start(const std::string& keys, bool printer = false, int mode = 1) {
        pagetest::Options o;
        o.mode = mode;
        o.seed = kSeed;
        o.keys = keys;
        o.printer_mode = printer;
        pagetest::Start(o);
    }
};

// Compares up to the longer length, with "<end>" standing in for the shorter list, so a missing or
// surplus call is reported at its position. It stops at the first difference, since one lost call
// would shift the rest. The ASSERT leaves only this helper; the calling test carries on.
void ExpectLines(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    const std::size_t n = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(i < expected.size() ? expected[i] : "<end>", i < actual.size() ? actual[i] : "<end>")
            << "trace line " << i;
    }
}

}  // namespace

TEST_F(FramePages, FrameGeometryOnEveryMode) {
    const struct {
        int mode;
        Screen screen;
    } cases[] = {{1, {639, 479, 15}}, {2, {1023, 767, 255}}, {4, {639, 199, 1}}, {5, {319, 199, 3}}};
    for (const auto& c : cases) {
        Start("x", false, c.mode);
        // The quotes in the title make the comparison cover the escaping of text in trace lines as
        // well as the geometry.
        OpenDemoWindow("Title \"quoted\"");
        ShowStatusLine("Status");
        WaitForNextPage();
        std::vector<std::string> expected = traceexpect::OpenLines(c.screen, "Title \"quoted\"");
        Add(expected, traceexpect::StatusLines(c.screen, "Status"));
        Add(expected, traceexpect::WaitLines(c.screen));
        ExpectLines(expected, pagetest::Trace());
    }
}

TEST_F(FramePages, PageKeysSelectPagesZeroToSevenAndKeepWaiting) {
    // A page key reads one key code after it. An extended key (0 and a second
    // code) read at that point gives its 0, which selects nothing; its second
    // code stays queued and is read as a key of its own.
    const std::string f7("\0A", 2), shift_f3("\0V", 2), alt_b("\0" "0", 2);
    const struct {
        const char* what;
        std::string keys;
        std::vector<std::string> calls;
        std::string left;  // still queued after the wait
    } cases[] = {
        {"A, F7, 3: F7's 65 is A, which takes the 3", "A" + f7 + "3x", {"setactivepage(3)", "cleardevice()"}, ""},
        {"V, Shift+F3, 2", "V" + shift_f3 + "2x", {"setvisualpage(2)", "cleardevice()"}, ""},
        {"a, Alt+B: its 48 is no page key and ends the wait", "a" + alt_b + "x", {"cleardevice()"}, "x"},
        {"a3, v9, F7 2, A9, v1", "a3v9" + f7 + "2A9v1x",
         {"setactivepage(3)", "setactivepage(2)", "setvisualpage(1)", "cleardevice()"}, ""},
    };
    for (const auto& c : cases) {
        Start(c.keys);
        WaitForNextPage();
        std::vector<std::string> expected = traceexpect::StatusLines(kMode1, "Esc aborts or press a key ...");
        Add(expected, c.calls);
        SCOPED_TRACE(c.what);
        ExpectLines(expected, pagetest::Trace());
        // Whatever is still queued shows where the wait stopped. In the Alt+B case 'a' takes the
        // 0, the 48 ends the wait, and "x" remains.
        std::string left;
        while (console::keypressed()) left += static_cast<char>(console::readkey());
        EXPECT_EQ(c.left, left);
    }
}

TEST_F(FramePages, PrinterLogAndTabClearsTheWholeScreenFirst) {
    Start("\t", true);
    testing::internal::CaptureStdout();
    OpenDemoWindow("T");
    // One dot is expected in the log for each PassMark, hence two dots after the title.
    PassMark();
    PassMark();
    WaitForNextPage();
    // Fetching the text also ends the capture, which must happen before the second CaptureStdout
    // below, as only one can be active at a time.
    EXPECT_EQ("\"T\" ..READY SKIPPED.\n", testing::internal::GetCapturedStdout());
    std::vector<std::string> expected = traceexpect::OpenLines(kMode1, "T");
    Add(expected, traceexpect::StatusLines(kMode1, "Esc aborts or press a key ..."));
    Add(expected, {"getmaxx() -> 639", "getmaxy() -> 479", "setviewport(0, 0, 639, 479, 0)",
                   "clearviewport()", "cleardevice()"});
    ExpectLines(expected, pagetest::Trace());

    Start("\t");  // outside the printer mode Tab is any key, and nothing is logged
    testing::internal::CaptureStdout();
    OpenDemoWindow("T");
    PassMark();
    WaitForNextPage();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

// What the screen shows once the frame is open: the heading and the frame's
// outline in the mode's top colour, the drawing area inside it still clear.
TEST_F(FramePages, TheOpenFrameIsWhatTheMemoryDeviceShows) {
    // No WaitForNextPage here: it finishes with cleardevice, which would wipe the frame before its
    // pixels are read.
    Start("x");
    OpenDemoWindow("T");
    const graph::detail::Frame* shown = pagetest::Shown();
    ASSERT_NE(nullptr, shown);
    ASSERT_NE(nullptr, shown->pixels);
    ASSERT_EQ(kMode1.maxx + 1, shown->width);
    ASSERT_EQ(kMode1.maxy + 1, shown->height);
    // Rows are stepped by stride, which need not equal the width.
    auto at = [&](int x, int y) { return shown->pixels[static_cast<std::size_t>(y) * shown->stride + x]; };
    // These are the rows of the frame's upper and lower edges. With a text height of 8 they are 12
    // and 467, so the middle row 239 crosses only the two sides.
    const int top = kMode1.th + 4, bottom = kMode1.maxy - (kMode1.th + 4);
    for (int x : {0, kMode1.maxx / 2, kMode1.maxx}) {
        EXPECT_EQ(kMode1.maxcolor, at(x, top)) << x;
        EXPECT_EQ(kMode1.maxcolor, at(x, bottom)) << x;
    }
    EXPECT_EQ(kMode1.maxcolor, at(0, kMode1.maxy / 2));
    EXPECT_EQ(kMode1.maxcolor, at(kMode1.maxx, kMode1.maxy / 2));
    EXPECT_EQ(0, at(kMode1.maxx / 2, kMode1.maxy / 2));
}

TEST_F(FramePages, StatusReportShowsTheSettingsThatStartUpLeft) {
    Start("x");
    const std::string modeName = graph::getmodename(1);
    // Set after the mode name is fetched, so that the fixed trace indexes below count from the
    // report's own first call.
    pagetest::Mark();
    ShowStatusReport();
    const char* texts[] = {
        "Graphics device: MEMORY",
        nullptr,  // the mode name
        "Screen resolution: (0, 0, 639, 479)",
        "Display pages: 2",
        "Current view port: (0, 0, 639, 479)",
        "Clipping: ON",
        "Current position: (0, 0)",
        "Palette entries: 16",
        "GetMaxColor: 15",
        "Current color: 15",
        "Line style: SolidLn",
        "Line thickness: 1",
        "Current fill style: SolidFill",
        "Current fill color: 15",
        "Current font: DefaultFont",
        "Text direction: HorizDir",
        "Character size: 1",
        "Horizontal justify: LeftText",
        "Vertical justify: TopText",
    };
    std::vector<std::string> expected;
    // Lines start at y 4 and advance by 8 pixels of text plus a gap of 2, which puts the
    // nineteenth at 184.
    int y = 4;
    for (const char* text : texts) {
        const std::string t = text ? text : "Graphics mode: " + modeName;
        expected.push_back("outtextxy(10, " + S(y) + ", " + traceexpect::Q(t) + ")");
        y += 8 + 2;
    }
    std::vector<std::string> reported;
    const std::vector<std::string> trace = pagetest::Trace();
    // Keeps only text drawn at x 10. The page's heading is centred at x 319, so it drops out.
    for (const auto& line : trace)
        if (line.rfind("outtextxy(10, ", 0) == 0) reported.push_back(line);
    ExpectLines(expected, reported);
    // Captured before the page opens, in this order.
    ASSERT_GE(trace.size(), 7u);
    // The order matters because opening a page changes the viewport and centres the text; settings
    // read afterwards would be the page's own, not those left by start-up.
    EXPECT_EQ("getdrivername() -> \"MEMORY\"", trace[0]);
    EXPECT_EQ("getgraphmode() -> 1", trace[1]);
    EXPECT_EQ("getviewsettings() -> {0, 0, 639, 479, 1}", trace[3]);
    EXPECT_EQ("getlinesettings() -> {0, 65535, 1}", trace[4]);
    EXPECT_EQ("getfillsettings() -> {1, 15}", trace[5]);
    EXPECT_EQ("gettextsettings() -> {0, 0, 1, 0, 2}", trace[6]);
    // A prefix test: rfind from position 0 returns 0 only if the line begins this way. The
    // palette's size is checked, its entries are not.
    EXPECT_EQ(0u, trace[7].rfind("getpalette() -> {16, ", 0));
    EXPECT_EQ("setcolor(15)", trace[8]);  // OpenDemoWindow starts
}
