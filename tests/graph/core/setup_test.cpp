/*
 * Checks the life of a graphics session: installing drivers, choosing one, starting, switching and
 * closing modes, and the codes given when that fails. The fixture only writes a driver file; each
 * test installs it under a number from 10 up and calls initgraph, which either asks the detection
 * callbacks (driver 0) or takes the number given. Results come back through the two arguments as
 * well as graphresult. The later tests load the shipped driver files and check their modes and
 * their effect on the DOS equipment byte.
 */
#include "driver/file.h"
#include "fixture.h"

#include "dos.h"

namespace {

using namespace coretest;

class Setup : public Core {
protected:
    void SetUp() override {
        Core::SetUp();
        write_bytes(dir / "TMEM.BGI", driver_bytes("test [BGI-INFO]", kMemoryDesc));
    }
    TempDir dir;
};

TEST_F(Setup, DetectPicksTheFirstCallbackThatAnswers) {
    // This driver has no file in the folder. Its callback answers -1, so detection must pass on to
    // the next one without ever needing the file.
    EXPECT_EQ(10, graph::installuserdriver("NONE", refuse));
    EXPECT_EQ(11, graph::installuserdriver("tmem", detect));
    EXPECT_EQ(11, graph::installuserdriver("TMEM", detect));  // same name, same number
    g_detect_mode = 2;
    // 77 is no valid mode; with d = 0 it is ignored and replaced by the callback's answer.
    int d = 0, m = 77;
    graph::initgraph(d, m, dir.path());
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(11, d);
    EXPECT_EQ(2, m);
    // The name is reported as first installed, although the file is TMEM.BGI and a second spelling
    // was given later.
    EXPECT_EQ("tmem", graph::getdrivername());
    EXPECT_EQ(2, graph::getgraphmode());
    // Mode 0 is the title mode, so mode 2 is the second one listed: 40 x 20 with 2 colours, giving
    // maxima of 39, 19 and 1.
    EXPECT_EQ(39, graph::getmaxx());
    EXPECT_EQ(19, graph::getmaxy());
    EXPECT_EQ(1, graph::getmaxcolor());
    int lo = 9, hi = 9;
    graph::getmoderange(-1, lo, hi);
    EXPECT_EQ(0, lo);
    EXPECT_EQ(2, hi);
    graph::getmoderange(11, lo, hi);
    EXPECT_EQ(2, hi);
    EXPECT_EQ("BGI test memory", graph::getmodename(0));
    EXPECT_EQ("40 x 20, 2 colours", graph::getmodename(2));
    EXPECT_EQ("Invalid mode", graph::getmodename(3));
    EXPECT_EQ("Invalid mode", graph::getmodename(-1));
}

TEST_F(Setup, DriverNumberSelectsAnInstalledDriver) {
    graph::installuserdriver("TMEM", refuse);  // not asked when the number is given
    // Given a driver number, initgraph takes the mode from m. Had the callback been asked, its -1
    // would have made the start fail.
    int d = 10, m = 1;
    graph::initgraph(d, m, dir.path());
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(10, d);
    EXPECT_EQ(1, m);
    EXPECT_EQ(63, graph::getmaxx());
}

TEST_F(Setup, FailuresLeaveGraphicsClosedWithTheCode) {
    graph::usebuiltinadapters(false);  // driver files alone, as for KALEIDO: 1 and 9 are no drivers
    // The description names a device but no mode, which makes the file invalid: code -4, as
    // opposed to -3 for a file that is not there.
    write_bytes(dir / "BROKEN.BGI", driver_bytes("x", "device memory\n"));
    graph::installuserdriver("TMEM", detect);      // 10
    graph::installuserdriver("MISSING", refuse);   // 11
    graph::installuserdriver("BROKEN", refuse);    // 12
    struct Case { int driver, mode, code; };
    // Numbers 10 to 12 are installed, so 13 is the first one past the table. The driver has modes
    // 0 to 2, so 3 and -1 fall just outside on either side.
    const Case cases[] = {
        {1, 0, -2}, {9, 0, -2}, {-5, 0, -2}, {13, 0, -2},  // no such driver
        {11, 0, -3}, {12, 0, -4},                          // file missing, invalid
        {10, 3, -10}, {10, -1, -10},                       // mode out of range
    };
    for (const Case& c : cases) {
        // Start something first: a failing initgraph must also close it.
        g_detect_mode = 1;
        int d0 = 0, m0 = 0;
        graph::initgraph(d0, m0, dir.path());
        ASSERT_EQ(0, graph::graphresult());
        int d = c.driver, m = c.mode;
        graph::initgraph(d, m, dir.path());
        // The failure code replaces the driver number in d and is also what graphresult reports.
        EXPECT_EQ(c.code, d) << c.driver << "/" << c.mode;
        EXPECT_EQ(c.code, graph::graphresult()) << c.driver << "/" << c.mode;
        EXPECT_FALSE(ctx().open_mode.is_open());
        EXPECT_EQ("", graph::getdrivername());
        // Drawing now fails with -1, which shows that the session opened before the failing call
        // is gone too.
        graph::putpixel(0, 0, 1);
        EXPECT_EQ(-1, graph::graphresult());
    }
    // The callback itself now declines, so no installed driver answers and detection ends with -2.
    g_detect_mode = -1;
    int d = 0, m = 0;
    graph::initgraph(d, m, dir.path());
    EXPECT_EQ(-2, d);  // no callback answered
}

TEST_F(Setup, MissingFileIsNamedInTheMessage) {
    graph::installuserdriver("GONE", detect);
    int d = 0, m = 0;
    graph::initgraph(d, m, dir.path());
    EXPECT_EQ(-3, graph::graphresult());
    EXPECT_EQ("Device driver file not found (" + (dir / "GONE.BGI") + ")", graph::grapherrormsg(-3));
    // Each message names the file of its own failure: no font file was read.
    EXPECT_EQ("Font file not found", graph::grapherrormsg(-8));
    // A code without a text of its own falls back to a message that quotes the number. The loop
    // below looks for the word "code" to make sure that the listed ones do not.
    EXPECT_EQ("Graphics error (code -99)", graph::grapherrormsg(-99));
    for (int code : {0, -1, -2, -4, -5, -6, -7, -9, -10, -11, -12, -13, -14, -15, -18})
        EXPECT_EQ(std::string::npos, graph::grapherrormsg(code).find("code")) << code;
}

TEST_F(Setup, DriverTableHoldsTen) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(10 + i, graph::installuserdriver("D" + std::to_string(i), detect));
    EXPECT_EQ(-11, graph::installuserdriver("ELEVENTH", detect));
    // A name already in the table is found again even when the table is full, whatever its case:
    // D3 was the fourth installed, 10 + 3 = 13.
    EXPECT_EQ(13, graph::installuserdriver("d3", detect));
    EXPECT_EQ(-11, graph::installuserdriver("NINECHARS", detect));
    EXPECT_EQ(-11, graph::installuserdriver("", detect));
}

TEST_F(Setup, ClosegraphKeepsDriversAndIsIdempotent) {
    EXPECT_EQ(10, start(dir.path(), "TMEM", 1));
    graph::closegraph();
    // The second call finds graphics already closed and must do no harm.
    graph::closegraph();
    EXPECT_FALSE(ctx().open_mode.is_open());
    // Number 10 again shows that the driver kept its place in the table; a second entry would have
    // been 11.
    EXPECT_EQ(10, start(dir.path(), "TMEM", 1));
    EXPECT_TRUE(ctx().open_mode.is_open());
}

TEST_F(Setup, RestoreAndSetGraphMode) {
    start(dir.path(), "TMEM", 1);
    graph::putpixel(5, 5, 3);
    graph::setcolor(2);
    // Going to text mode only hides the graphics: the pixel can still be read. It is setgraphmode
    // that clears the page and brings back the defaults, even for the same mode.
    graph::restorecrtmode();
    EXPECT_TRUE(ctx().open_mode.in_text_mode());
    EXPECT_EQ(3, graph::getpixel(5, 5));  // pages and state kept
    graph::setgraphmode(graph::getgraphmode());
    EXPECT_FALSE(ctx().open_mode.in_text_mode());
    EXPECT_EQ(0, graph::getpixel(5, 5));  // cleared
    EXPECT_EQ(15, graph::getcolor());     // defaults
    graph::setgraphmode(2);
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(39, graph::getmaxx());
    graph::setgraphmode(3);
    EXPECT_EQ(-10, graph::graphresult());
    // The refused mode 3 leaves the session in mode 2.
    EXPECT_EQ(2, graph::getgraphmode());
}

TEST_F(Setup, DefaultsAfterInitgraph) {
    start(dir.path(), "TMEM", 1);
    const graph::ViewPort vp = graph::getviewsettings();
    EXPECT_EQ(0, vp.x1);
    EXPECT_EQ(0, vp.y1);
    EXPECT_EQ(63, vp.x2);
    EXPECT_EQ(31, vp.y2);
    EXPECT_TRUE(vp.clip);
    EXPECT_EQ(15, graph::getcolor());
    EXPECT_EQ(0, graph::getbkcolor());
    EXPECT_EQ(4096u, ctx().open_mode.bufsize());
    int x = 0, y = 0;
    graph::getaspectratio(x, y);
    EXPECT_EQ(10000, x);
    // The size is stored now but taken over by the next initgraph, so the open session keeps its
    // 4096.
    graph::setgraphbufsize(32768);
    EXPECT_EQ(4096u, ctx().open_mode.bufsize());  // effective at the next initgraph
    start(dir.path(), "TMEM", 2);
    EXPECT_EQ(32768u, ctx().open_mode.bufsize());
    graph::getaspectratio(x, y);
    EXPECT_EQ(5000, x);
    EXPECT_EQ(10000, y);
}

// Every shipped driver loads, and its modes are the documented ones.
TEST_F(Setup, ShippedDrivers) {
    // The mode count includes the title mode where there is one: WIN4 has 2, its title and one
    // drawing mode. PLAIN has no title, so both of its modes are for drawing.
    struct Shipped { const char* name; bool signature; const char* title; int modes; };
    const Shipped shipped[] = {
        {"WIN16", true, "BGI 16 colour window display", 5},
        {"WIN256", true, "BGI 256 colour window display", 6},
        {"WIN4", true, "BGI 4 colour window display", 2},
        {"WINMONO", true, "BGI 2 colour window display", 3},
        {"PRINTER", true, "BGI Printer, sheets as PNG images", 5},
        {"MEMORY", true, "BGI memory device", 6},
        {"PLAIN", false, nullptr, 2},
    };
    for (const Shipped& s : shipped) {
        // The file is parsed directly, without starting the driver, so no device is opened.
        graph::detail::DriverDesc d;
        ASSERT_EQ(0, graph::detail::load_driver_file(std::string(DRIVERS_DIR) + s.name + ".BGI", d)) << s.name;
        EXPECT_EQ(s.signature, d.header_text.find("[BGI-INFO]") != std::string::npos) << s.name;
        EXPECT_EQ(s.title != nullptr, d.has_title) << s.name;
        if (s.title) {
            EXPECT_EQ(s.title, d.modes[0].name);
        }
        EXPECT_EQ(static_cast<std::size_t>(s.modes), d.modes.size()) << s.name;
        for (const auto& m : d.modes) {
            // A title entry carries the title text as its name, so it has no size to look for.
            if (m.title) continue;
            // Names say size and colours in words.
            const std::string words = std::to_string(m.width) + " x " + std::to_string(m.height);
            EXPECT_NE(std::string::npos, m.name.find(words)) << m.name;
            EXPECT_NE(std::string::npos, m.name.find(std::to_string(m.colours) + " colours")) << m.name;
        }
    }
}

TEST_F(Setup, WindowTitleModeNeedsNoDisplayAndSetsEquipment) {
    // Bits 4 and 5 start clear, so whatever the drivers put there is visible. The low four bits
    // must survive each start.
    dos::equipment_byte() = 0x0F;
    EXPECT_EQ(10, start(DRIVERS_DIR, "WINMONO", 0));
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(0x3F, dos::equipment_byte());  // monochrome
    start(DRIVERS_DIR, "WIN16", 0);
    EXPECT_EQ(0, graph::graphresult());
    // From 0x3F to 0x2F bit 4 is cleared again, so the two display bits are replaced rather than
    // added to.
    EXPECT_EQ(0x2F, dos::equipment_byte());  // colour
    // The byte is set back first; otherwise an untouched value could not be told from the colour
    // setting left by WIN16.
    dos::equipment_byte() = 0x0F;
    start(DRIVERS_DIR, "MEMORY", 3);
    EXPECT_EQ(0x0F, dos::equipment_byte());  // not a display
    EXPECT_EQ(255, graph::getmaxcolor());
}

TEST_F(Setup, LookupIsCaseBlind) {
    // The file name is in lower case and the driver is asked for in capitals, so the name has to
    // be matched against the folder without regard to case.
    write_bytes(dir / "lower.bgi", driver_bytes("x", kMemoryDesc));
    EXPECT_EQ(10, start(dir.path(), "LOWER", 1));
    EXPECT_EQ(0, graph::graphresult());
}

}  // namespace
