// The C interface over the C++ one: records through pointers, texts that
// stay, bare image buffers, the built-in fonts and driver symbols, and
// pointers that are not there.
#include "fixture.h"

#include "conio.h"
#include "console.h"
#include "dos.h"
#include "stroked_fonts.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace classictest;

// Drives the C interface and checks that what goes in by value comes back through pointers, as
// records, texts and image buffers. Most tests open graphics with start_detect, change the state
// through C calls, then read it back through the C records, through getpixel, or through graph::
// and ctx() where the C side does not show the value. Fonts and drivers are also registered and
// installed without graphics open, since their numbers do not depend on a mode. The last test
// swaps in a context of its own for each case, because it depends on which start failed last.
TEST_F(Classic, RecordsComeBackThroughPointers) {
    start_detect();
    setviewport(10, 20, 300, 200, 0);
    struct viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(10, vp.left);
    EXPECT_EQ(20, vp.top);
    EXPECT_EQ(300, vp.right);
    EXPECT_EQ(200, vp.bottom);
    EXPECT_EQ(0, vp.clip);

    // The pattern has its top bit set, so it would come back negative if the record held it as a
    // signed 16-bit number.
    setlinestyle(USERBIT_LINE, 0xA5A5, THICK_WIDTH);
    struct linesettingstype ls;
    getlinesettings(&ls);
    EXPECT_EQ(USERBIT_LINE, ls.linestyle);
    EXPECT_EQ(0xA5A5u, ls.upattern);
    EXPECT_EQ(THICK_WIDTH, ls.thickness);

    settextstyle(GOTHIC_FONT, VERT_DIR, 3);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    struct textsettingstype ts;
    gettextsettings(&ts);
    EXPECT_EQ(GOTHIC_FONT, ts.font);
    EXPECT_EQ(VERT_DIR, ts.direction);
    EXPECT_EQ(3, ts.charsize);
    EXPECT_EQ(CENTER_TEXT, ts.horiz);
    EXPECT_EQ(TOP_TEXT, ts.vert);

    // The outer rows are written as characters because 0x81 is 129, which does not fit a signed
    // char and would be a narrowing error inside the braces.
    const char rows[8] = {'\x81', 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, '\x81'};
    setfillpattern(rows, LIGHTRED);
    struct fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(USER_FILL, fs.pattern);
    EXPECT_EQ(LIGHTRED, fs.color);
    char back[8] = {};
    getfillpattern(back);
    EXPECT_EQ(0, std::memcmp(rows, back, 8));

    // Angles run counterclockwise while y grows downwards: radius 50 from 0 to 90 degrees starts
    // at (100 + 50, 100) and ends at (100, 100 - 50). The viewport set above starts at (10, 20),
    // and the record still gives the coordinates relative to it.
    arc(100, 100, 0, 90, 50);
    struct arccoordstype ac;
    getarccoords(&ac);
    EXPECT_EQ(100, ac.x);
    EXPECT_EQ(150, ac.xstart);
    EXPECT_EQ(100, ac.ystart);
    EXPECT_EQ(100, ac.xend);
    EXPECT_EQ(50, ac.yend);
}

TEST_F(Classic, PaletteRecordKeepsHighRegistersOnTheWayBack) {
    start_detect();
    // 127 is the largest value a signed byte holds and 200 lies past it, so the two registers
    // cover both sides of the limit.
    setpalette(3, 200);
    setpalette(4, 127);
    struct palettetype p;
    getpalette(&p);
    EXPECT_EQ(16, p.size);
    EXPECT_EQ(-56, p.colors[3]);  // 200 as a signed byte
    EXPECT_EQ(127, p.colors[4]);
    EXPECT_EQ(5, p.colors[5]);
    // Changes the live register, so that the 200 below can only come from the record: -56 + 256 =
    // 200.
    setpalette(3, 3);
    setallpalette(&p);
    EXPECT_EQ(grOk, graphresult());
    EXPECT_EQ(200, graph::getpalette().colors[3]);

    p.colors[6] = -1;  // leave as it is
    // Set after the record was read, so 33 survives only if the -1 entry is really skipped; the
    // record's old value would replace it otherwise.
    setpalette(6, 33);
    setallpalette(&p);
    EXPECT_EQ(33, graph::getpalette().colors[6]);

    const struct palettetype* def = getdefaultpalette();
    EXPECT_EQ(16, def->size);
    EXPECT_EQ(EGA_BROWN, def->colors[BROWN]);  // the classic registers (ega_palette_test.cpp)
    EXPECT_EQ(getpalettesize(), def->size);
}

TEST_F(Classic, TextsStayValidAndAreShared) {
    start_detect();
    char* const none = grapherrormsg(grOk);
    char* const mode = getmodename(VGALO);
    const std::string none_text = none, mode_text = mode;
    // Asks for other texts, bad codes and modes included. If the calls shared one buffer, the two
    // pointers kept above would now show a different text, which is why their contents were copied
    // first.
    for (int code = -20; code <= 0; ++code) grapherrormsg(code);
    for (int m = -1; m < 5; ++m) getmodename(m);
    EXPECT_EQ(none_text, none);
    EXPECT_EQ(mode_text, mode);
    EXPECT_EQ("640 x 200, 16 colours", mode_text);
    EXPECT_EQ(none, grapherrormsg(grOk));
    EXPECT_EQ(mode, getmodename(VGALO));
    EXPECT_STREQ("EGAVGA", getdrivername());
}

TEST_F(Classic, ImagesTravelAsBarePointers) {
    start_detect();
    setfillstyle(SOLID_FILL, YELLOW);
    bar(5, 5, 24, 14);
    putpixel(7, 7, BLUE);
    // The area is 24 - 5 + 1 = 20 pixels wide and 14 - 5 + 1 = 10 high. At two pixels a byte that
    // makes 10 rows of 10 bytes after a header of 6.
    const unsigned size = imagesize(5, 5, 24, 14);
    EXPECT_EQ(6u + 10u * 10u, size);  // 16 colours: two pixels a byte
    std::vector<unsigned char> image(size);
    getimage(24, 14, 5, 5, image.data());  // corners in either order
    EXPECT_EQ(grOk, graphresult());

    // The size comes from the buffer's own header.
    putimage(100, 50, image.data(), COPY_PUT);
    // The blue pixel lay 2 right of and 2 below the corner (5, 5), so it lands at (102, 52). (119,
    // 59) is the last pixel of the 20 x 10 copy and (120, 59) the first one beside it.
    EXPECT_EQ(static_cast<unsigned>(BLUE), getpixel(102, 52));
    EXPECT_EQ(static_cast<unsigned>(YELLOW), getpixel(119, 59));
    EXPECT_EQ(0u, getpixel(120, 59));
    // The same image over itself: each pixel is combined with its own value by XOR, which gives 0.
    putimage(100, 50, image.data(), XOR_PUT);
    EXPECT_EQ(0u, getpixel(102, 52));
    EXPECT_EQ(0u, getpixel(119, 59));
}

TEST_F(Classic, StrokedFontsAreThereWithoutRegistering) {
    start_detect();
    for (int font : {TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT, GOTHIC_FONT, SCRIPT_FONT, SIMPLEX_FONT,
                     TRIPLEX_SCR_FONT, COMPLEX_FONT, EUROPEAN_FONT, BOLD_FONT}) {
        settextstyle(font, HORIZ_DIR, 4);
        EXPECT_EQ(grOk, graphresult()) << font;
        EXPECT_GT(textwidth("Hello"), 0) << font;
        EXPECT_GT(textheight("Hello"), 0) << font;
    }
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    // Kept to compare after the registrations below, which must leave the font in use and its size
    // as they are.
    const int drawn_before = textwidth("W");
    outtextxy(50, 100, "W");
    int lit = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 40; x < 90; ++x) lit += getpixel(x, y) != 0;
    EXPECT_GT(lit, 20);

    EXPECT_EQ(TRIPLEX_FONT, registerbgifont(triplex_font));
    EXPECT_EQ(SMALL_FONT, registerbgifont(small_font));
    EXPECT_EQ(SANS_SERIF_FONT, registerbgifont(sansserif_font));
    EXPECT_EQ(GOTHIC_FONT, registerbgifont(gothic_font));
    EXPECT_EQ(drawn_before, textwidth("W"));
    EXPECT_EQ(grInvalidFont, registerbgifont(CGA_driver));
    EXPECT_EQ(grInvalidFont, graphresult());

    // Font data in our own format, linked in as bytes: sized by its header.
    std::vector<std::uint8_t> data(fonts::small().begin(), fonts::small().end());
    // The four bytes at offset 4 are the font's name. Under a new name the data counts as a
    // further font and gets 11, the first number after the ten built-in stroked fonts.
    std::memcpy(data.data() + 4, "MINE", 4);
    EXPECT_EQ(11, registerfarbgifont(data.data()));
    char junk[32] = "not a font at all, not at all";
    EXPECT_EQ(grInvalidFont, registerfarbgifont(junk));
}

TEST_F(Classic, InstalledFontFiles) {
    coretest::TempDir dir;
    std::vector<std::uint8_t> data(fonts::gothic().begin(), fonts::gothic().end());
    std::copy_n("FILE", 4, data.begin() + 4);  // a name of its own
    coretest::write_bytes(dir / "mine.font", std::string(data.begin(), data.end()));
    coretest::write_bytes(dir / "junk.font", "junk");
    const int n = installuserfont((dir / "mine.font").c_str());
    EXPECT_EQ(11, n);
    // A file that is there but holds no font and a file that is missing give different codes, and
    // the text for the missing one names the file. It is asked for before any other call can
    // change what it reports.
    EXPECT_EQ(grInvalidFont, installuserfont((dir / "junk.font").c_str()));
    EXPECT_EQ(grFontNotFound, installuserfont((dir / "none.font").c_str()));
    EXPECT_NE(std::string::npos, std::string(grapherrormsg(grFontNotFound)).find("none.font"));
    start_detect();
    settextstyle(n, HORIZ_DIR, 2);
    EXPECT_EQ(grOk, graphresult());
}

TEST_F(Classic, DriverSymbolsNameTheAdapters) {
    EXPECT_EQ(CGA, registerbgidriver(CGA_driver));
    EXPECT_EQ(VGA, registerbgidriver(EGAVGA_driver));
    EXPECT_EQ(6, registerbgidriver(HIRES_driver));
    EXPECT_EQ(7, registerbgidriver(MONO_driver));
    EXPECT_EQ(8, registerbgidriver(PC400_driver));
    EXPECT_EQ(grInvalidDriver, registerbgidriver(gothic_font));
    char data[16] = {};
    EXPECT_EQ(grInvalidDriver, registerfarbgidriver(data));
}

TEST_F(Classic, MissingPointersSetGrErrorAndChangeNothing) {
    start_detect();
    setcolor(RED);
    // getaspectratio gets this one good pointer beside a null one. It must not be written either,
    // so x is still 1 at the end.
    int x = 1;
    const std::vector<std::function<void()>> calls = {
        [] { getviewsettings(nullptr); },          [] { getlinesettings(nullptr); },
        [] { gettextsettings(nullptr); },          [] { getfillsettings(nullptr); },
        [] { getarccoords(nullptr); },             [] { getpalette(nullptr); },
        [] { setallpalette(nullptr); },            [] { setfillpattern(nullptr, 1); },
        [] { getfillpattern(nullptr); },           [&] { getaspectratio(&x, nullptr); },
        [] { getimage(0, 0, 5, 5, nullptr); },     [] { putimage(0, 0, nullptr, 0); },
        [] { fillpoly(3, nullptr); },              [] { drawpoly(2, nullptr); },
        [] { fillpoly(-1, nullptr); },             [] { outtext(nullptr); },
        [] { outtextxy(0, 0, nullptr); },          [] { EXPECT_EQ(0, textwidth(nullptr)); },
        [] { EXPECT_EQ(0, textheight(nullptr)); }, [] { EXPECT_EQ(grError, installuserdriver(nullptr, nullptr)); },
        [] { EXPECT_EQ(grError, installuserfont(nullptr)); },
        [] { EXPECT_EQ(grError, registerfarbgifont(nullptr)); },
        [] { int m = 0; initgraph(nullptr, &m, ""); },
        [] { int d = 0; detectgraph(&d, nullptr); },
        [] { int lo = 0; getmoderange(VGA, &lo, nullptr); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        calls[i]();
        EXPECT_EQ(grError, graphresult()) << "call " << i;
    }
    // The list includes an initgraph with a null driver pointer, and even that must leave the
    // running mode open.
    EXPECT_TRUE(ctx().open_mode.is_open());
    EXPECT_EQ(RED, getcolor());
    EXPECT_EQ(1, x);
    // Covers the corner at (0, 0), where the image and text calls above would have drawn.
    for (int y = 0; y < 20; ++y)
        for (int xx = 0; xx < 20; ++xx) ASSERT_EQ(0u, getpixel(xx, y));
}

TEST_F(Classic, DrawpolyLeavesItsOutlineOpenAndXorsEachPixelOnce) {
    start_detect();
    const int open[] = {10, 10, 50, 10, 50, 40};
    // The count is in points, not numbers: 3 points take six ints. (30, 25) is the middle of the
    // line from (50, 40) back to (10, 10), where a closing edge would show.
    drawpoly(3, open);
    EXPECT_EQ(static_cast<unsigned>(WHITE), getpixel(30, 10));
    EXPECT_EQ(static_cast<unsigned>(WHITE), getpixel(50, 40));
    EXPECT_EQ(0u, getpixel(30, 25));  // no closing edge back to the start
    cleardevice();

    setwritemode(XOR_PUT);
    const int closed[] = {10, 10, 60, 12, 30, 50, 10, 10};
    drawpoly(4, closed);
    drawpoly(4, closed);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 70; ++x) ASSERT_EQ(0u, getpixel(x, y)) << x << "," << y;
    drawpoly(4, closed);
    // Here the first and last edges meet. Drawn once by each, WHITE XOR WHITE would give 0 and
    // leave a hole.
    EXPECT_EQ(static_cast<unsigned>(WHITE), getpixel(10, 10));  // the shared vertex once, so it shows
}

TEST_F(Classic, GraphdefaultsResetsSettingsAndKeepsThePages) {
    // VGALO has four pages, so page 1 exists; VGAHI has just one.
    int gd = VGA, gm = VGALO;
    initgraph(&gd, &gm, "");
    setactivepage(1);
    putpixel(3, 3, GREEN);
    setcolor(RED);
    setviewport(10, 10, 100, 100, 1);
    setpalette(2, 40);
    settextstyle(SMALL_FONT, VERT_DIR, 2);
    graphdefaults();
    EXPECT_EQ(WHITE, getcolor());
    struct viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(639, vp.right);
    EXPECT_EQ(2, getdefaultpalette()->colors[2]);
    EXPECT_EQ(2, graph::getpalette().colors[2]);
    EXPECT_EQ(DEFAULT_FONT, graph::gettextsettings().font);
    EXPECT_EQ(static_cast<unsigned>(GREEN), getpixel(3, 3));  // page 1 is still active and drawn on
    EXPECT_EQ(1, ctx().pages.active());
}

TEST_F(Classic, KeysAndPausesFromTheirOwnHeaders) {
    // The length is passed because the text holds a zero byte, at which a plain C string would end
    // after the a.
    console::feed_keys(std::string("a\0H", 3));
    EXPECT_NE(0, kbhit());
    EXPECT_EQ('a', getch());
    EXPECT_EQ(0, getch());  // an extended key: 0, then its scan code
    EXPECT_EQ(0x48, getch());
    delay(1);
    sound(440);
    nosound();
}

// The environment as a test without a display has it, for a while.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : kNames)
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        // Runs after all the values are saved. A variable that was not set before has no entry in
        // saved_, so the destructor leaves it unset.
        for (const char* name : kNames) ::unsetenv(name);
    }
    ~NoDisplay() {
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    // A copy would put the old values back a second time, perhaps while another object still needs
    // them gone.
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // Holds copies, since the pointer from getenv need not stay valid once the variable is
    // removed.
    std::vector<std::pair<std::string, std::string>> saved_;
};

// grapherrormsg(grNotDetected) tells of the display only when a window had
// none to open on, not for every -2 on a machine without one.
TEST_F(Classic, NoDisplayIsSaidWhenItWasTheReason) {
    const NoDisplay no_display;
    coretest::TempDir dir;
    coretest::write_bytes(dir / "TWIN.BGI", coretest::driver_bytes("test", "device window\ntitle \"BGI test\"\n"
                                                                         "mode \"64 x 32\" size=64x32 colours=16 pages=1 aspect=1/1\n"));
    // A window driver told to show in the window, never on a terminal.
    const auto window = [&] {
        // The setting goes in as text between two starts: mode 0 takes the outtext, then mode 1
        // opens with screen=window in force. d has to keep the driver's number from the first
        // start for the second.
        int d = installuserdriver("TWIN", nullptr), m = 0;
        initgraph(&d, &m, dir.path().c_str());
        outtext("screen=window");
        m = 1;
        initgraph(&d, &m, dir.path().c_str());
    };
    const auto bad_number = [] {  // the built-in adapters are on the memory device here
        int d = 20, m = 0;
        initgraph(&d, &m, "");
    };
    const auto adapter = [] {
        int d = DETECT, m = 0;
        initgraph(&d, &m, "");
    };
    struct Case {
        const char* what;
        std::vector<std::function<void()>> starts;
        bool hint;
    };
    // The order within starts matters: the hint follows the last start, so the same two steps give
    // false one way round and true the other.
    const Case cases[] = {
        {"a window without a display", {window}, true},
        {"a driver number no driver has", {bad_number}, false},
        {"nothing started", {}, false},
        {"a bad number after the window", {window, bad_number}, false},
        {"the window after a bad number", {bad_number, window}, true},
        {"an adapter after the window", {window, adapter}, false},
    };
    for (const Case& c : cases) {
        // A fresh context for each case, so that no installed driver and no earlier failure
        // carries over from the case before.
        const graph::detail::OwnContext own;
        for (const auto& start : c.starts) start();
        const std::string said = grapherrormsg(grNotDetected);
        EXPECT_EQ(c.hint, said.find("there is no display") != std::string::npos) << c.what << ": " << said;
        // Position 0 means that the plain message comes first, with any hint after it.
        EXPECT_EQ(0u, said.find("Graphics hardware not detected")) << c.what;
        closegraph();
    }
}

}  // namespace
