// The built-in adapters: drawing without any driver file.
#include "adapters/adapters.h"
#include "driver/trace.h"
#include "fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace classictest;

// Starts the adapters that need no driver file, with an empty driver path, and checks the
// geometry, colours, pages and error codes they report. initgraph reads the driver and mode
// through its pointers and writes back what it opened, or an error code in place of the driver, so
// the driver has to be set again before the next start. Results are read through the C calls, and
// through ctx() for the device, the page count and the colour table. The last test opens no
// graphics and checks only how the settings text is parsed.
TEST_F(Classic, DetectWithoutDriverFilesPicksVgaHi) {
    int gd = DETECT, gm = 77;
    initgraph(&gd, &gm, "");
    EXPECT_EQ(grOk, graphresult());
    EXPECT_EQ(VGA, gd);
    EXPECT_EQ(VGAHI, gm);
    EXPECT_EQ(639, getmaxx());
    EXPECT_EQ(479, getmaxy());
    EXPECT_EQ(15, getmaxcolor());
    EXPECT_STREQ("EGAVGA", getdrivername());
    EXPECT_EQ(2, getmaxmode());
    EXPECT_EQ(graph::detail::DeviceKind::Memory, ctx().open_mode.driver().device);
    int d = -5, m = -5;
    detectgraph(&d, &m);
    EXPECT_EQ(VGA, d);
    EXPECT_EQ(VGAHI, m);
}

TEST_F(Classic, EveryAdapterModeHasItsClassicGeometry) {
    // xasp is the width of a pixel against a yasp of 10000. On a 4:3 screen that is height * 4 /
    // (width * 3): 640 x 200 gives 800 / 1920 = 0.4167, so 4167. The 640 x 350 rows do not follow
    // this, which would give 7292; they hold 7750.
    struct Mode { int driver, mode, width, height, colours, pages, xasp; };
    const Mode modes[] = {
        {CGA, CGAC0, 320, 200, 4, 1, 8333},     {CGA, CGAC3, 320, 200, 4, 1, 8333},
        {CGA, CGAHI, 640, 200, 2, 1, 4167},     {MCGA, MCGAC1, 320, 200, 4, 1, 8333},
        {MCGA, MCGAMED, 640, 200, 2, 1, 4167},  {MCGA, MCGAHI, 640, 480, 2, 1, 10000},
        {EGA, EGALO, 640, 200, 16, 4, 4167},    {EGA, EGAHI, 640, 350, 16, 2, 7750},
        {EGA64, EGA64LO, 640, 200, 16, 1, 4167}, {EGA64, EGA64HI, 640, 350, 4, 1, 7750},
        {EGAMONO, EGAMONOHI, 640, 350, 2, 1, 7750},
        {6, 0, 640, 480, 256, 1, 10000},        {6, 1, 1024, 768, 256, 1, 10000},
        {7, 0, 720, 348, 2, 2, 6444},
        {8, 3, 320, 200, 4, 1, 8333},           {8, 4, 640, 200, 2, 1, 4167},
        {8, 5, 640, 400, 2, 1, 8333},
        {VGA, VGALO, 640, 200, 16, 4, 4167},    {VGA, VGAMED, 640, 350, 16, 2, 7750},
        {VGA, VGAHI, 640, 480, 16, 1, 10000},
    };
    // There is no closegraph between rows, so each initgraph has to replace the mode and driver
    // that the row before left open.
    for (const Mode& c : modes) {
        int gd = c.driver, gm = c.mode;
        initgraph(&gd, &gm, "");
        ASSERT_EQ(grOk, graphresult()) << c.driver << "/" << c.mode;
        EXPECT_EQ(c.driver, gd);
        EXPECT_EQ(c.width - 1, getmaxx()) << c.driver << "/" << c.mode;
        EXPECT_EQ(c.height - 1, getmaxy()) << c.driver << "/" << c.mode;
        EXPECT_EQ(c.colours - 1, getmaxcolor()) << c.driver << "/" << c.mode;
        EXPECT_EQ(c.pages, ctx().pages.count()) << c.driver << "/" << c.mode;
        int xasp = 0, yasp = 0;
        getaspectratio(&xasp, &yasp);
        EXPECT_EQ(c.xasp, xasp) << c.driver << "/" << c.mode;
        EXPECT_EQ(10000, yasp);
        EXPECT_STRNE("Invalid mode", getmodename(c.mode));
    }
    closegraph();
}

TEST_F(Classic, FourColourModesStartWithTheirOwnPalette) {
    // Pixel values 1..3 as the screen shows them, 8 bits a component.
    struct Case { int mode; graph::detail::Rgb colour1, colour3; };
    // One brightness step is 255 / 3 = 85: CGAC0 has its green at 85, 255, 85 and CGAC2 the same
    // green one step darker at 0, 170, 0.
    const Case cases[] = {
        {CGAC0, {85, 255, 85}, {255, 255, 85}},   // light green .. yellow
        {CGAC1, {85, 255, 255}, {255, 255, 255}}, // light cyan .. white
        {CGAC2, {0, 170, 0}, {170, 85, 0}},       // green .. brown
        {CGAC3, {0, 170, 170}, {170, 170, 170}},  // cyan .. light grey
    };
    for (const Case& c : cases) {
        int gd = CGA, gm = c.mode;
        initgraph(&gd, &gm, "");
        ASSERT_EQ(grOk, graphresult());
        const graph::detail::RgbTable& rgb = ctx().colours.rgb();
        EXPECT_EQ(c.colour1, rgb[1]) << c.mode;
        EXPECT_EQ(c.colour3, rgb[3]) << c.mode;
        EXPECT_EQ((graph::detail::Rgb{0, 0, 0}), rgb[0]);
    }
}

TEST_F(Classic, BadAdaptersAndModesFailWithGraphicsClosed) {
    struct Case { int driver, mode, code; };
    // A mode outside a known adapter's range gives grInvalidMode, a driver number nobody holds
    // grNotDetected. 10 is what the first installuserdriver call hands out, so with nothing
    // installed it is as unknown as -3.
    const Case cases[] = {{VGA, 3, grInvalidMode}, {CGA, -1, grInvalidMode}, {EGAMONO, 4, grInvalidMode},
                          {10, 0, grNotDetected}, {-3, 0, grNotDetected}};
    for (const Case& c : cases) {
        // Opens graphics first, so that the is_open check below shows a failed initgraph closing
        // what was running.
        start_detect();
        int gd = c.driver, gm = c.mode;
        initgraph(&gd, &gm, "");
        EXPECT_EQ(c.code, gd) << c.driver << "/" << c.mode;
        EXPECT_EQ(c.code, graphresult());
        EXPECT_FALSE(ctx().open_mode.is_open());
    }
}

TEST_F(Classic, InstalledDriversAreAskedFirstAndKeepTheirNumbers) {
    coretest::TempDir dir;
    coretest::write_bytes(dir / "TMEM.BGI", coretest::driver_bytes("test", coretest::kMemoryDesc));
    // Static, so that the lambda needs no capture and can convert to a plain function pointer. It
    // outlives the test body, hence the separate reset for a repeated run.
    static int calls;
    calls = 0;
    // The comma counts the call and then returns g_detect_mode as it is at that moment, so the
    // answer can change later without installing again.
    EXPECT_EQ(10, installuserdriver("TMEM", [] { return ++calls, coretest::g_detect_mode; }));

    coretest::g_detect_mode = 1;
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, dir.path().c_str());
    EXPECT_EQ(grOk, graphresult());
    EXPECT_EQ(10, gd);
    EXPECT_EQ(1, gm);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(63, getmaxx());
    int d = 0, m = 0;
    detectgraph(&d, &m);
    EXPECT_EQ(10, d);
    EXPECT_EQ(1, m);

    // The callback says no: the built-in VGA after all, the callback asked once.
    coretest::g_detect_mode = -1;
    // Counts from zero again, since the detectgraph call above may have asked the callback too. gd
    // goes back to DETECT because initgraph left 10 in it.
    calls = 0;
    gd = DETECT;
    initgraph(&gd, &gm, dir.path().c_str());
    EXPECT_EQ(VGA, gd);
    EXPECT_EQ(VGAHI, gm);
    EXPECT_EQ(1, calls);
}

TEST_F(Classic, ModeRangesOfAdaptersAreKnownBeforeInitgraph) {
    struct Case { int driver, hi; };
    for (const Case& c : {Case{CGA, CGAHI}, Case{MCGA, MCGAHI}, Case{EGA, EGAHI}, Case{EGAMONO, EGAMONOHI},
                          Case{VGA, VGAHI}, Case{7, 0}}) {
        // 9 is none of the expected values, so a call that wrote nothing would fail the checks.
        int lo = 9, hi = 9;
        getmoderange(c.driver, &lo, &hi);
        EXPECT_EQ(0, lo) << c.driver;
        EXPECT_EQ(c.hi, hi) << c.driver;
    }
    int lo = 9, hi = 9;
    getmoderange(12, &lo, &hi);  // an installed driver's modes need it open
    EXPECT_EQ(-1, lo);
    EXPECT_EQ(grNoInitGraph, graphresult());
}

TEST_F(Classic, TheCppInterfaceStartsThemUnlessTurnedOff) {
    // At program start graph.h has graphics.h's defaults.
    int gd = 0, gm = 0;
    graph::detectgraph(gd, gm);
    EXPECT_EQ(VGA, gd);
    EXPECT_EQ(VGAHI, gm);
    gd = DETECT;
    graph::initgraph(gd, gm, "");
    EXPECT_EQ(VGA, gd);
    EXPECT_EQ(VGAHI, gm);
    EXPECT_EQ(479, graph::getmaxy());

    // The switch covers a driver asked for by number as well as detection. It stays as set until
    // the next call, so it is turned on again before the last start.
    graph::usebuiltinadapters(false);
    gd = VGA;
    gm = VGAHI;
    graph::initgraph(gd, gm, "");
    EXPECT_EQ(grNotDetected, gd);
    gd = DETECT;
    graph::initgraph(gd, gm, "");
    EXPECT_EQ(grNotDetected, gd);
    graph::usebuiltinadapters(true);
    gd = VGA;
    gm = VGAMED;
    graph::initgraph(gd, gm, "");
    EXPECT_EQ(VGA, gd);
    EXPECT_EQ(349, graph::getmaxy());
}

TEST_F(Classic, EnvironmentSettingsText) {
    using graph::detail::DeviceKind;
    using graph::detail::parse_environment_settings;
    // Blanks around names and values are dropped. {up} gives two codes, 0 and 72, so five keys
    // make six codes; {comma} stands for the character that would otherwise end the item.
    auto env = parse_environment_settings(" screen = memory , png=out/last.png, keys=ab{up}{Enter}{comma} ", true);
    EXPECT_EQ(DeviceKind::Memory, env.device);
    EXPECT_EQ("out/last.png", env.settings.last_frame);
    EXPECT_EQ((std::vector<int>{'a', 'b', 0, 72, 13, ','}), env.keys);

    EXPECT_EQ(DeviceKind::Window, parse_environment_settings("", true).device);
    EXPECT_EQ(DeviceKind::Memory, parse_environment_settings("", false).device);
    EXPECT_EQ(DeviceKind::Window, parse_environment_settings("screen=window", false).device);
    // The terminal is the window drivers' other screen.
    env = parse_environment_settings("screen=terminal,term=symbols", true);
    EXPECT_EQ(DeviceKind::Window, env.device);
    EXPECT_EQ("terminal", env.settings.screen);
    EXPECT_EQ("symbols", env.settings.term);

    // Device items count for the device the text chooses, whatever the order.
    env = parse_environment_settings("zoom=3,fullscreen,screen=window", false);
    // Without a screen item the device here would be memory, which refuses zoom. The values stick
    // only if the screen item at the end is heeded before the others are judged.
    EXPECT_EQ(3, env.settings.zoom);
    EXPECT_TRUE(env.settings.fullscreen);

    // Items that cannot be used are left out; the others still count.
    testing::internal::CaptureStderr();
    // screen=paper is refused, so the memory default stands and zoom=2 has no window to apply to.
    // A keys item with one unknown name is dropped whole: its x is not queued, and only {f10} is
    // left, as 0 and 68.
    env = parse_environment_settings("screen=paper,zoom=2,keys=x{nokey},png=,dir=sheets,keys={f10}", false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(DeviceKind::Memory, env.device);
    EXPECT_EQ(0, env.settings.zoom);
    EXPECT_EQ("", env.settings.last_frame);
    EXPECT_EQ((std::vector<int>{0, 68}), env.keys);
    for (const char* item : {"'screen=paper'", "'zoom=2'", "'keys=x{nokey}'", "'png='", "'dir=sheets'"})
        EXPECT_NE(std::string::npos, said.find(item)) << item << " in " << said;

    // A bad value of a known item names the value; an item of another
    // device says so; a second output on one file is left out.
    testing::internal::CaptureStderr();
    env = parse_environment_settings("zoom=0,screen=window,record-limit=-5,dir=x,png=same.txt,trace=same.txt", false);
    const std::string told = testing::internal::GetCapturedStderr();
    // Cleans up in case the trace item was accepted after all: a running trace would go on into
    // later tests and leave its file behind.
    graph::detail::trace::stop();
    std::remove("same.txt");
    for (const char* line : {"'zoom=0' left out: zoom takes a whole number from 1 to 16, not '0'",
                             "'record-limit=-5' left out: record-limit takes a whole number of seconds from 1 on, not '-5'",
                             "'dir=x' left out: not an item for the window",
                             "'trace=same.txt' left out: the same file as png="})
        EXPECT_NE(std::string::npos, told.find(line)) << line << " in " << told;
    EXPECT_EQ("same.txt", env.settings.last_frame);
}

}  // namespace
