// conio.h on the text screen: the attribute arithmetic of the colour
// calls, what gettextinfo reports, the cells gettext, puttext and movetext
// copy (and the rectangles they refuse), and the keys of getche, ungetch,
// cgets and cscanf, fed straight into the queue.
#include "fixture.h"

#include "conio.h"
#include "console.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace classictest;

// Each test starts from the screen a program starts with.
class Conio : public Classic {
protected:
    // The tests count on this screen: 80 x 25 cells, and attribute 0x07 wherever a test sets none,
    // as the echo test does.
    void SetUp() override {
        Classic::SetUp();
        textmode(C80);
    }
    static int attribute() {
        struct text_info info;
        gettextinfo(&info);
        return info.attribute;
    }
    // Reads a rectangle of the screen, corners included, as two bytes a cell: the character, then
    // its attribute, row by row. (79, 24) to (80, 25) is 2 x 2 cells, so 8 bytes. The corners must
    // be in order, or the size goes wrong before gettext can refuse them. A refused rectangle
    // fails the test but still returns the '?' filling.
    static std::string cells(int left, int top, int right, int bottom) {
        std::string buf(static_cast<std::size_t>(2 * (right - left + 1) * (bottom - top + 1)), '?');
        EXPECT_EQ(1, gettext(left, top, right, bottom, buf.data()));
        return buf;
    }
};

// Each row starts from its own attribute, so the order of the rows does not matter. Bits 0-3 are
// the colour, 4-6 the background, 7 the blink: LIGHTGRAY (7) over 0x9E keeps background 1 and
// drops the blink, giving 0x17; WHITE (15) as background over 0x8F counts as 7, giving 0xFF with
// the blink kept.
TEST_F(Conio, ColourCallsSetTheirBitsOfTheAttribute) {
    struct Case {
        const char* what;
        int from;
        std::function<void()> call;
        int attribute;
    } const cases[] = {
        {"textcolor sets the colour", 0x07, [] { textcolor(RED); }, 0x04},
        {"textcolor keeps the background", 0x17, [] { textcolor(YELLOW); }, 0x1E},
        {"textcolor with BLINK sets the blink bit", 0x07, [] { textcolor(YELLOW + BLINK); }, 0x8E},
        {"textcolor without BLINK clears it", 0x9E, [] { textcolor(LIGHTGRAY); }, 0x17},
        {"textbackground sets bits 4-6", 0x0F, [] { textbackground(BLUE); }, 0x1F},
        {"textbackground takes the low three bits", 0x8F, [] { textbackground(WHITE); }, 0xFF},
        {"highvideo makes the colour bright", 0x14, [] { highvideo(); }, 0x1C},
        {"lowvideo makes it dim", 0x1C, [] { lowvideo(); }, 0x14},
        {"normvideo is the attribute at start", 0x9E, [] { normvideo(); }, 0x07},
        {"textattr sets all of it", 0x07, [] { textattr(0x9E); }, 0x9E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        textattr(c.from);
        c.call();
        EXPECT_EQ(c.attribute, attribute());
    }
}

// The window's edges are reported in screen coordinates, the cursor from the window's corner: (3,
// 4) here is screen cell (12, 8). The window is 21 columns wide, so column 30 lies outside it
// although the screen has one. A refused call must leave both the window and the cursor as they
// were.
TEST_F(Conio, TextInfoTellsTheWindowAndTheCursorWithinIt) {
    window(10, 5, 30, 15);
    gotoxy(3, 4);
    window(0, 1, 5, 5);     // refused
    window(10, 5, 81, 15);  // refused
    gotoxy(30, 1);          // outside the window: refused
    struct text_info info;
    gettextinfo(&info);
    EXPECT_EQ(10, info.winleft);
    EXPECT_EQ(5, info.wintop);
    EXPECT_EQ(30, info.winright);
    EXPECT_EQ(15, info.winbottom);
    EXPECT_EQ(3, info.curx);
    EXPECT_EQ(4, info.cury);
    EXPECT_EQ(3, wherex());
    EXPECT_EQ(4, wherey());
    EXPECT_EQ(C80, info.currmode);
    EXPECT_EQ(80, info.screenwidth);
    EXPECT_EQ(25, info.screenheight);
    EXPECT_EQ(LIGHTGRAY, info.normattr);

    // A mode change opens the window to the whole new screen and takes the cursor home; LASTMODE
    // then goes back to the mode before, C80.
    textmode(C4350);
    gettextinfo(&info);
    EXPECT_EQ(50, info.screenheight);
    EXPECT_EQ(50, info.winbottom);
    EXPECT_EQ(1, info.curx);
    textmode(LASTMODE);
    gettextinfo(&info);
    EXPECT_EQ(C80, info.currmode);
    EXPECT_EQ(25, info.screenheight);
}

TEST_F(Conio, GettextPuttextAndMovetextCopyCellsInScreenCoordinates) {
    window(5, 5, 20, 10);  // the window does not move them
    textattr(0x1E);
    gotoxy(1, 1);
    cputs("Hi");
    EXPECT_EQ(std::string("H\x1Ei\x1E"), cells(5, 5, 6, 5));

    // The literals are split because a hex escape takes in every hex digit after it: "\x4Fb" would
    // be one escape, not an attribute and a 'b'.
    const std::string two = "a\x4F" "b\x4F" "c\x07" "d\x07";
    EXPECT_EQ(1, puttext(79, 24, 80, 25, two.data()));
    EXPECT_EQ(two, cells(79, 24, 80, 25));

    // Cell (79, 24) is both the source of 'a' and the target of 'd', so 'a' has to be read before
    // 'd' lands on it.
    EXPECT_EQ(1, movetext(79, 24, 80, 25, 78, 23));  // overlapping
    EXPECT_EQ(std::string("a\x4F" "b\x4F" "c\x07" "d\x07"), cells(78, 23, 79, 24));
    EXPECT_EQ(std::string("b\x4F"), cells(80, 24, 80, 24));  // what the copy did not land on stays
    EXPECT_EQ(std::string("c\x07" "d\x07"), cells(79, 25, 80, 25));
}

// The buffer shows that a refused gettext writes nothing, and row 1 that the refused puts and
// moves leave it alone. Two columns moved to column 80 would need column 81; with the huge
// numbers, adding the width to the target would overflow an int.
TEST_F(Conio, RectanglesOffTheScreenAreRefusedAndTouchNothing) {
    std::array<char, 16> buf;
    buf.fill('?');
    const std::array<char, 16> untouched = buf;
    struct Case {
        const char* what;
        std::function<int()> call;
    } const cases[] = {
        {"gettext from column 0", [&] { return gettext(0, 1, 2, 1, buf.data()); }},
        {"gettext past the right edge", [&] { return gettext(79, 1, 81, 1, buf.data()); }},
        {"gettext past the bottom", [&] { return gettext(1, 25, 1, 26, buf.data()); }},
        {"gettext with its corners swapped", [&] { return gettext(3, 1, 2, 1, buf.data()); }},
        {"gettext into no buffer", [&] { return gettext(1, 1, 1, 1, nullptr); }},
        {"puttext past the bottom", [&] { return puttext(1, 24, 2, 26, buf.data()); }},
        {"puttext from no buffer", [&] { return puttext(1, 1, 1, 1, nullptr); }},
        {"movetext to where it does not fit", [&] { return movetext(1, 1, 2, 1, 80, 1); }},
        {"movetext to row 0", [&] { return movetext(1, 1, 2, 1, 1, 0); }},
        {"movetext from off the screen", [&] { return movetext(1, 1, 2, 99, 1, 1); }},
        {"huge numbers", [&] { return movetext(1, 1, 2, 2, 2147483647, 2147483647); }},
    };
    const std::string before = cells(1, 1, 80, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, c.call());
        EXPECT_EQ(untouched, buf);
    }
    EXPECT_EQ(before, cells(1, 1, 80, 1));
}

TEST_F(Conio, GetcheEchoesCharactersButNotExtendedKeys) {
    // The length is given because the string holds a zero byte, where a plain literal would end.
    // An extended key comes as two reads, 0 and then its code; neither is echoed, so 'r' lands
    // right beside 'q'.
    console::feed_keys(std::string("q\0\x48r", 4));
    gotoxy(1, 3);
    EXPECT_EQ('q', getche());
    EXPECT_EQ(0, getche());
    EXPECT_EQ(0x48, getche());
    EXPECT_EQ('r', getche());
    EXPECT_EQ("q\x07r\x07 \x07", cells(1, 3, 3, 3));
}

// The key pushed back is read before the queue, and while it waits a second one gets EOF and is
// dropped: 'x' follows 'z' directly.
TEST_F(Conio, UngetchPushesOneKeyBackInFront) {
    console::feed_keys("x");
    EXPECT_EQ('z', ungetch('z'));
    EXPECT_EQ(EOF, ungetch('y'));  // one only
    EXPECT_EQ(1, kbhit());
    EXPECT_EQ('z', getch());
    EXPECT_EQ('x', getch());
}

// The caller puts the room, ending zero included, in buffer[0]; cgets puts the length in buffer[1]
// and the text from buffer[2] on. With room 4, "abcdef" gives length 3, "abc" in bytes 2-4 and the
// zero in byte 5, so byte 6 must still be '#'. The dropped keys and the Enter have to leave the
// queue too, or the next row would read them.
TEST_F(Conio, CgetsKeepsTheClassicBufferLayout) {
    struct Case {
        const char* what;
        std::string keys;
        int room;
        std::string line;
    } const cases[] = {
        {"a line ends at Enter", "Ada\r", 10, "Ada"},
        {"Backspace takes back a character", "Adx\x08" "a\r", 10, "Ada"},
        {"Backspace on an empty line does nothing", "\x08\x08ok\r", 10, "ok"},
        {"room for buffer[0] - 1 characters: the rest is dropped", "abcdef\r", 4, "abc"},
        {"extended keys and other control keys are no characters", std::string("a\0\x48\x01" "b\r", 6), 10, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console::feed_keys(c.keys);
        char buf[32];
        std::memset(buf, '#', sizeof buf);
        buf[0] = static_cast<char>(c.room);
        const char* got = cgets(buf);
        EXPECT_EQ(buf + 2, got);
        EXPECT_EQ(c.line.size(), static_cast<std::size_t>(buf[1]));
        EXPECT_EQ(c.line, std::string(buf + 2));
        EXPECT_EQ('#', buf[3 + c.line.size()]);
    }
}

TEST_F(Conio, CscanfReadsTypedLinesAndKeepsWhatIsLeft) {
    console::feed_keys("12 34\r5 6\r");
    int a = 0, b = 0;
    EXPECT_EQ(2, cscanf("%d %d", &a, &b));
    EXPECT_EQ(12, a);
    EXPECT_EQ(34, b);
    EXPECT_EQ(1, cscanf("%d", &a));
    EXPECT_EQ(5, a);
    EXPECT_EQ(1, cscanf("%d", &b));  // the rest of the same line
    EXPECT_EQ(6, b);
    // Fed only after the 6 has been read, so that Ctrl-Z comes at the start of a line rather than
    // behind leftover input.
    console::feed_keys("\x1a\r7\r");
    EXPECT_EQ(EOF, cscanf("%d", &a));  // Ctrl-Z on an empty line ends the input
    EXPECT_EQ(1, cscanf("%d", &a));    // for that scan only
    EXPECT_EQ(7, a);
}

}  // namespace
