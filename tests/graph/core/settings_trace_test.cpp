/*
 * Checks the settings text, which is what outtext takes while a driver's title mode is open, and
 * the trace file it can switch on. The fixture writes one driver each for a memory, a printer and
 * a window device, and the tests start them in mode 0 to send items such as zoom=, dir= and
 * trace=. Settings belong to the context, so table tests give each case a context of its own. A
 * trace outlives closegraph, which is why the tests and the fixture stop it explicitly. The
 * remaining tests cover outputs that cannot be written and how the program hears of them.
 */
#include "fixture.h"

#include <string>
#include <vector>

namespace {

using namespace coretest;
namespace trace = graph::detail::trace;

// Nothing is started here; each test picks its driver. A title line makes mode 0 the title mode,
// so the modes listed in the file count from 1.
class SettingsTrace : public Core {
protected:
    void SetUp() override {
        Core::SetUp();
        write_bytes(dir / "TMEM.BGI", driver_bytes("t", kMemoryDesc));
        write_bytes(dir / "TPRN.BGI", driver_bytes("p", "device printer\ntitle \"BGI Printer test\"\n"
                                                         "mode \"8 x 8, 2 colours\" size=8x8 colours=2 pages=1 aspect=1/1\n"));
        write_bytes(dir / "TWIN.BGI", driver_bytes("w", "device window\ntitle \"BGI window test\"\n"
                                                         "mode \"8 x 8, 16 colours\" size=8x8 colours=16 pages=1 aspect=1/1\n"));
    }
    TempDir dir;
};

TEST_F(SettingsTrace, TraceRecordsEveryCallAfterTheSettingsText) {
    const std::string file = dir / "trace.txt";
    // The old text must be gone afterwards: the trace replaces the file instead of adding to it.
    write_bytes(file, "old contents\n");
    start(dir.path(), "TMEM", 0);
    graph::getmaxx();  // before the settings text: not traced
    ASSERT_TRUE(ctx().open_mode.in_title_mode());
    graph::outtext("trace=" + file);
    EXPECT_EQ(0, graph::graphresult());
    int lo = 0, hi = 0;
    // -1 asks about the driver in use. Its title mode and two listed modes give the range 0 to 2.
    graph::getmoderange(-1, lo, hi);
    graph::getmodename(1);
    graph::closegraph();
    // With d = 0 the callback chooses the mode. The trace then shows the arguments as passed, (0,
    // 0), and after the arrow what they became, {10, 1}.
    g_detect_mode = 1;
    int d = 0, m = 0;
    graph::initgraph(d, m, dir.path());
    graph::setviewport(1, 2, 30, 20, true);
    graph::getviewsettings();
    graph::putpixel(3, 4, 5);
    graph::getpixel(3, 4);
    graph::setwritemode(9);
    // Just the first two entries count: 0 becomes 7, and -1 keeps entry 1 at 1, as the getpalette
    // line shows.
    graph::setallpalette(graph::Palette{2, {7, -1}});
    graph::getpalette();
    int x = 0, y = 0;
    graph::getaspectratio(x, y);
    // The path holds quotes, a backslash, a control byte and a byte above 0x7F, to show how each
    // is escaped. The call fails, so d becomes -3 while m keeps its 1.
    graph::initgraph(d, m, "no \"such\"\\dir\x01\xE9");
    graph::graphresult();
    // The file is read while the trace is still running, so each line has to be in the file by the
    // time its call returns.
    EXPECT_EQ("graphresult() -> 0\n"
              "getmoderange(-1) -> {0, 2}\n"
              "getmodename(1) -> \"64 x 32, 16 colours\"\n"
              "closegraph()\n"
              "initgraph(0, 0, \"" + dir.path() + "\") -> {10, 1}\n"
              "setviewport(1, 2, 30, 20, 1)\n"
              "getviewsettings() -> {1, 2, 30, 20, 1}\n"
              "putpixel(3, 4, 5)\n"
              "getpixel(3, 4) -> 5\n"
              "setwritemode(9)\n"
              "setallpalette({2, 7, -1})\n"
              "getpalette() -> {16, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}\n"
              "getaspectratio() -> {10000, 10000}\n"
              "initgraph(10, 1, \"no \\\"such\\\"\\\\dir\\x01\\xe9\") -> {-3, 1}\n"
              "graphresult() -> -3\n",
              read_bytes(file));
}

TEST_F(SettingsTrace, LineFormatForArraysImagesAndTexts) {
    const std::string file = dir / "lines.txt";
    // The trace is started directly and no graphics are opened; the lines below are built by hand.
    ASSERT_TRUE(trace::start(file));
    const graph::Point pts[] = {{10, 10}, {50, 10}, {30, 40}};
    // Points are flattened to x, y pairs in one bracket. An image is shown by its size alone, and
    // a line without a result has no arrow.
    trace::Line("fillpoly").arg(3).points(pts);
    const std::uint8_t bytes[] = {0xAA, 0x55};
    trace::Line("setfillpattern").array(bytes).arg(4);
    trace::Line("putimage").arg(320).arg(240).image(43, 24).arg(1);
    // 0x7F and 0x1F lie just outside the printable range and are escaped; ~ is 0x7E, the last
    // printable character, and stays.
    trace::Line("outtextxy").arg(319).arg(2).arg("Status \x7F\x1F~");
    trace::Line("getmodename").arg(0).ret("a\"b");
    trace::stop();
    EXPECT_EQ("fillpoly(3, [10, 10, 50, 10, 30, 40])\n"
              "setfillpattern([170, 85], 4)\n"
              "putimage(320, 240, <43 x 24>, 1)\n"
              "outtextxy(319, 2, \"Status \\x7f\\x1f~\")\n"
              "getmodename(0) -> \"a\\\"b\"\n",
              read_bytes(file));
}

TEST_F(SettingsTrace, ItemsByDevice) {
    struct Case { const char* driver; const char* text; int result; int zoom; bool fullscreen; const char* dir; };
    // Item names ignore case and empty items are skipped. A bad item gives -11 and leaves its
    // setting at the default, here 0 for the zoom and "printout" for the folder, while good items
    // beside it still count.
    const Case cases[] = {
        {"TWIN", "zoom=3, fullscreen", 0, 3, true, "printout"},
        {"TWIN", "ZOOM=2,,", 0, 2, false, "printout"},
        {"TWIN", "zoom=0", -11, 0, false, "printout"},
        {"TWIN", "zoom=3x", -11, 0, false, "printout"},
        {"TWIN", "fullscreen=yes", -11, 0, false, "printout"},
        {"TWIN", "dir=out", -11, 0, false, "printout"},    // not a window's item
        {"TPRN", "dir=sheets, colour=red", -11, 0, false, "sheets"},  // unknown ignored, rest taken
        {"TPRN", "zoom=2", -11, 0, false, "printout"},
        {"TPRN", "dir=", -11, 0, false, "printout"},
        {"TPRN", "", 0, 0, false, "printout"},
        {"TMEM", " , ", 0, 0, false, "printout"},
        {"TMEM", "trace", -11, 0, false, "printout"},
    };
    for (const Case& c : cases) {
        // The object must have a name so that it lives to the end of the pass. Without it, zoom=3
        // from the first case would still be set in the next.
        const graph::detail::OwnContext run;  // each case a run of its own
        start(dir.path(), c.driver, 0);
        // Reading the result here makes sure that the code checked after outtext comes from the
        // settings text and not from the start.
        ASSERT_EQ(0, graph::graphresult());
        graph::outtext(c.text);
        EXPECT_EQ(c.result, graph::graphresult()) << c.text;
        EXPECT_EQ(c.zoom, ctx().registry.settings().zoom) << c.text;
        EXPECT_EQ(c.fullscreen, ctx().registry.settings().fullscreen) << c.text;
        EXPECT_EQ(c.dir, ctx().registry.settings().printer_dir) << c.text;
    }
}

TEST_F(SettingsTrace, SettingsLastTheRunForTheirDriver) {
    const std::string file = dir / "t.txt";
    start(dir.path(), "TPRN", 0);
    graph::outtext("dir=" + (dir / "out") + ",trace=" + file);
    graph::closegraph();
    // Installing the same name again gives the same driver, so the folder set before closegraph is
    // still there.
    start(dir.path(), "TPRN", 1);
    EXPECT_EQ(dir / "out", ctx().registry.settings().printer_dir);
    EXPECT_TRUE(trace::on());
    start(dir.path(), "TWIN", 0);  // another driver: its own settings, the trace goes on
    EXPECT_EQ("printout", ctx().registry.settings().printer_dir);
    EXPECT_TRUE(trace::on());
    // TWIN is the second driver installed, hence 11. The line is searched for because the file
    // also holds the calls before it.
    EXPECT_NE(std::string::npos, read_bytes(file).find("initgraph(11, 0, \"" + dir.path() + "\") -> {11, 0}\n"));
}

// The handler is a plain function without state of its own, so it collects into this global. It
// copies the line, since a string_view does not own its text, and each case clears the list first.
std::vector<std::string> g_messages;
void keep_message(std::string_view line) { g_messages.emplace_back(line); }

// A trace file that cannot be made, or that is the driver in use: the item
// is -12, the program's handler hears which file and why, nothing is traced
// and the run counts its trace as lost.
TEST_F(SettingsTrace, TraceThatCannotBeMadeIsReportedAndLost) {
    // The folder serves twice: as a target that cannot be a file, and as a step in the roundabout
    // path to the driver below.
    fs::create_directory(dir / "adir");
    // A hard link is the same file under an unrelated name, so comparing paths as text would not
    // find the match.
    fs::create_hard_link(dir / "TMEM.BGI", dir / "same.txt");
    const std::string driver = read_bytes(dir / "TMEM.BGI");
    struct Case { std::string file, why; };
    const Case cases[] = {
        {dir / "missing/folder/t.txt", "No such file or directory"},
        {dir / "adir", "Is a directory"},
        {"/dev/full", "No space left on device"},  // made, but the first line cannot be written
        {dir / "TMEM.BGI", "it is the driver file in use"},
        {dir.path() + "/./adir/../TMEM.BGI", "it is the driver file in use"},
        {dir / "same.txt", "it is the driver file in use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const graph::detail::OwnContext run;  // each case a run of its own
        g_messages.clear();
        graph::setmessagehandler(keep_message);
        start(dir.path(), "TMEM", 0);
        graph::outtext("trace=" + c.file);
        // This is the first call to be traced. On /dev/full the file opens and outtext succeeds,
        // so the failure comes with this line and the result stays 0.
        graph::getmaxx();
        const bool made = c.why.starts_with("No space");
        EXPECT_EQ(made ? 0 : -12, graph::graphresult());
        EXPECT_FALSE(trace::on());
        EXPECT_EQ(std::vector<std::string>{"Trace file " + c.file + " not written: " + c.why}, g_messages);
        EXPECT_TRUE(graph::getlostoutput().trace);
        EXPECT_EQ(0, graph::getlostoutput().sheets);
        // Opening the driver for writing would already have emptied it, so the refusal has to come
        // before that.
        EXPECT_EQ(driver, read_bytes(dir / "TMEM.BGI"));
    }
}

// Two outputs naming one file: the later item is refused with its reason,
// the earlier keeps the file, and the run counts the refused one as lost.
TEST_F(SettingsTrace, TheLaterOfTwoOutputsOnOneFileIsRefused) {
    // The target is relative to the link's own folder, and it need not exist yet.
    fs::create_symlink("run.out", dir / "link.out");
    struct Case { std::string text, message; bool traced, lost_trace, lost_recording; };
    const std::string run = dir / "run.out";
    // The order of the items decides who wins. The paths differ in spelling: one goes through the
    // link, another through a folder "sub" that is never created.
    const Case cases[] = {
        {"trace=" + run + ",record=" + run, "Recording " + run + " not written: it is the same file as trace=",
         true, false, true},
        {"trace=" + run + ",record=" + (dir / "link.out"),
         "Recording " + (dir / "link.out") + " not written: it is the same file as trace=", true, false, true},
        // Last: a recording with no frame yet goes on for the rest of the run.
        {"record=" + run + ",trace=" + (dir / "sub/../run.out"),
         "Trace file " + (dir / "sub/../run.out") + " not written: it is the same file as record=", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // This drops what the previous case wrote; a missing file is no error for remove.
        fs::remove(dir / "run.out");
        const graph::detail::OwnContext run_of_its_own;
        g_messages.clear();
        graph::setmessagehandler(keep_message);
        start(dir.path(), "TMEM", 0);
        graph::outtext(c.text);
        // One refused item makes the whole call report -12, although the item before it was taken.
        EXPECT_EQ(-12, graph::graphresult());
        EXPECT_EQ(std::vector<std::string>{c.message}, g_messages);
        EXPECT_EQ(c.traced, trace::on());
        EXPECT_EQ(c.lost_trace, graph::getlostoutput().trace);
        EXPECT_EQ(c.lost_recording, graph::getlostoutput().recording);
        graph::closegraph();
        // closegraph leaves a trace running, so it is stopped by hand before the next case removes
        // the file and names it again.
        trace::stop();
    }
}

// Without a handler the message goes to standard error; a trace that is
// fine loses nothing.
TEST_F(SettingsTrace, MessagesGoToStandardErrorByDefault) {
    start(dir.path(), "TMEM", 0);
    graph::outtext("trace=" + (dir / "ok.txt"));
    graph::getmaxx();
    EXPECT_FALSE(graph::getlostoutput().trace);
    // Capturing starts after the good trace, so the text compared below belongs to the failing
    // item alone. The default output ends the message with a newline.
    testing::internal::CaptureStderr();
    graph::outtext("trace=" + (dir / "missing/t.txt"));
    EXPECT_EQ("Trace file " + (dir / "missing/t.txt") + " not written: No such file or directory\n",
              testing::internal::GetCapturedStderr());
    EXPECT_TRUE(graph::getlostoutput().trace);
}

}  // namespace
