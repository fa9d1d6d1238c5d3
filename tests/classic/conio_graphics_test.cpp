// conio's output while graphics is shown, on the memory device: 8 x 8
// glyphs of the bitmap font on the visual page at the text cursor, in the
// text colour on colour 0, scrolling the page at its bottom, and every
// drawing setting of the program as it was.
#include "fixture.h"

#include "conio.h"

#include <string>
#include <vector>

namespace {

using namespace classictest;

class ConioGraphics : public Classic {
protected:
    void SetUp() override {
        Classic::SetUp();
        int gd = VGA, gm = VGALO;  // 640 x 200: 80 x 25 cells, four pages
        initgraph(&gd, &gm, "");
        ASSERT_EQ(grOk, graphresult());
        textattr(LIGHTGRAY);
    }

    // The pixels of one 8 x 8 cell of page p: '.' for 0, else the colour in hex.
    static std::vector<std::string> cell(int p, int col, int row) {
        const std::uint8_t* pixels = ctx().pages.pixels(p);
        std::vector<std::string> rows;
        for (int y = row * 8; y < row * 8 + 8; ++y) {
            std::string r;
            for (int x = col * 8; x < col * 8 + 8; ++x) {
                const int v = pixels ? pixels[y * ctx().pages.width() + x] : 0;
                r += v == 0 ? '.' : "0123456789ABCDEF"[v & 15];
            }
            rows.push_back(r);
        }
        return rows;
    }
    static int pixel(int p, int x, int y) {
        const std::uint8_t* pixels = ctx().pages.pixels(p);
        return pixels ? pixels[y * ctx().pages.width() + x] : 0;
    }
};

const std::vector<std::string> kYellowA = {
    "..EEE...", ".E...E..", ".E...E..", ".EEEEE..", ".E...E..", ".E...E..", ".E...E..", "........",
};

TEST_F(ConioGraphics, CharactersAreGlyphsOfTheFontAtTheCursorsCell) {
    gotoxy(3, 2);
    textcolor(YELLOW);
    EXPECT_EQ('A', putch('A'));
    EXPECT_EQ(kYellowA, cell(0, 2, 1));
    EXPECT_EQ(4, wherex());
    EXPECT_EQ(2, wherey());

    // Over a drawing: the cell's background is colour 0, as the teletype
    // drew it; the cells around stay.
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 639, 199);
    textcolor(WHITE + BLINK);
    cputs("i");
    EXPECT_EQ((std::vector<std::string>{"...F....", "........", "..FF....", "...F....", "...F....", "...F....",
                                        "..FFF...", "........"}),
              cell(0, 3, 1));
    EXPECT_EQ(BLUE, pixel(0, 4 * 8, 8));
    EXPECT_EQ(BLUE, pixel(0, 3 * 8 - 1, 8));
}

TEST_F(ConioGraphics, TheProgramsDrawingStateIsLeftAsItWas) {
    setvisualpage(0);
    setactivepage(2);
    setviewport(10, 20, 300, 150, 1);
    setcolor(RED);
    settextstyle(SANS_SERIF_FONT, VERT_DIR, 3);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    const char rows[8] = {1, 2, 4, 8, 16, 32, 64, '\x80'};
    setfillpattern(rows, GREEN);
    moveto(5, 7);
    setbkcolor(99);  // a result pending for the program

    gotoxy(3, 2);
    textcolor(YELLOW);
    cprintf("%c\r\n", 'A');
    clreol();

    EXPECT_EQ(kYellowA, cell(0, 2, 1));  // on the visual page
    EXPECT_EQ(nullptr, ctx().pages.pixels(1));
    for (int y = 0; y < 200; y += 7) EXPECT_EQ(0, pixel(2, 19, y));  // not on the active one

    EXPECT_EQ(2, ctx().pages.active());
    struct viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(10, vp.left);
    EXPECT_EQ(20, vp.top);
    EXPECT_EQ(300, vp.right);
    EXPECT_EQ(150, vp.bottom);
    EXPECT_EQ(1, vp.clip);
    EXPECT_EQ(5, getx());
    EXPECT_EQ(7, gety());
    EXPECT_EQ(RED, getcolor());
    struct textsettingstype ts;
    gettextsettings(&ts);
    EXPECT_EQ(SANS_SERIF_FONT, ts.font);
    EXPECT_EQ(VERT_DIR, ts.direction);
    EXPECT_EQ(3, ts.charsize);
    EXPECT_EQ(CENTER_TEXT, ts.horiz);
    EXPECT_EQ(CENTER_TEXT, ts.vert);
    struct fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(USER_FILL, fs.pattern);
    EXPECT_EQ(GREEN, fs.color);
    char back[8];
    getfillpattern(back);
    EXPECT_EQ(std::string(rows, 8), std::string(back, 8));
    EXPECT_EQ(grError, graphresult());
    EXPECT_EQ(grOk, graphresult());
}

TEST_F(ConioGraphics, TheBottomRowScrollsThePageUpByOneCell) {
    putpixel(100, 50, MAGENTA);
    gotoxy(1, 25);
    textcolor(WHITE);
    cputs("Z\n");
    EXPECT_EQ(MAGENTA, pixel(0, 100, 42));
    EXPECT_EQ(0, pixel(0, 100, 50));
    EXPECT_EQ((std::vector<std::string>{".FFFFF..", ".....F..", "....F...", "...F....", "..F.....", ".F......",
                                        ".FFFFF..", "........"}),
              cell(0, 0, 23));
    EXPECT_EQ(std::vector<std::string>(8, "........"), cell(0, 0, 24));
    EXPECT_EQ(2, wherex());
    EXPECT_EQ(25, wherey());
}

TEST_F(ConioGraphics, TheWindowCountsInCellsOfThePage) {
    setfillstyle(SOLID_FILL, CYAN);
    bar(0, 0, 639, 199);
    window(2, 2, 3, 3);
    clrscr();
    EXPECT_EQ(0, pixel(0, 8, 8));
    EXPECT_EQ(0, pixel(0, 23, 23));
    EXPECT_EQ(CYAN, pixel(0, 24, 8));
    EXPECT_EQ(CYAN, pixel(0, 7, 8));
    textcolor(WHITE);
    cputs("abc");  // wraps at the window's edge
    EXPECT_EQ((std::vector<std::string>{"........", "........", "..FFF...", ".F......", ".F......", ".F......",
                                        "..FFF...", "........"}),
              cell(0, 1, 2));
    struct text_info info;
    gettextinfo(&info);
    EXPECT_EQ(80, info.screenwidth);
    EXPECT_EQ(25, info.screenheight);
    EXPECT_EQ(2, info.winleft);
    EXPECT_EQ(3, info.winbottom);
    EXPECT_EQ(2, info.curx);
    EXPECT_EQ(2, info.cury);
}

TEST_F(ConioGraphics, ATwoColourModeKeepsTheColoursLowBit) {
    closegraph();
    int gd = CGA, gm = CGAHI;
    initgraph(&gd, &gm, "");
    ASSERT_EQ(grOk, graphresult());
    textcolor(WHITE);
    putch('A');
    textcolor(YELLOW);  // 14: its low bit is 0, ink as the paper
    putch('A');
    EXPECT_EQ(1, pixel(0, 2, 0));
    EXPECT_EQ(0, pixel(0, 8 + 2, 0));
}

TEST_F(ConioGraphics, AfterRestoreCrtModeTheTextScreenGetsTheOutput) {
    gotoxy(1, 1);
    restorecrtmode();
    textmode(C80);
    textattr(0x1E);
    cputs("T");
    char cells[2] = {};
    ASSERT_EQ(1, gettext(1, 1, 1, 1, cells));
    EXPECT_EQ('T', cells[0]);
    EXPECT_EQ(0x1E, cells[1]);
    EXPECT_EQ(0, pixel(0, 2, 0));
}

}  // namespace
