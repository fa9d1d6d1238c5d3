// Where text lands: exact bitmap pixels, the nine justifications in both
// directions, the current position, clipping, colour and the title mode.
#include "driver/trace.h"
#include "text_fixture.h"

#include <fstream>
#include <sstream>

namespace {

using namespace text_test;

// The 'A' of the bitmap font as drawn in its grid.
const char* const kA[8] = {
    "..###...", ".#...#..", ".#...#..", ".#####..", ".#...#..", ".#...#..", ".#...#..", "........",
};

// Each test sets the text style and justification, draws through the public calls and reads the
// page back, either pixel by pixel or as the bounding box that ink() returns. The expected boxes
// follow one rule throughout: the anchor pixel belongs to the box, whichever edge it marks.
// Settings and drawn pixels last through a whole test, so the loops set everything they depend on
// again and clear the page when the next check uses ink(). The last test reads a trace file
// instead of the page.
class LayoutTest : public TextTest {};

TEST_F(LayoutTest, BitmapGlyphAtSizesOneAndTwo) {
    graph::setcolor(9);
    graph::settextjustify(0, 2);
    graph::outtextxy(10, 20, "A");
    graph::settextstyle(0, 0, 2);
    graph::outtextxy(100, 50, "A");
    // Row 0, column 2 of the grid is set, so it must show at (12, 20) at size one and as a 2 x 2
    // block from (104, 50) at size two.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int want = kA[r][c] == '#' ? 9 : 0;
            EXPECT_EQ(want, graph::getpixel(10 + c, 20 + r)) << r << "," << c;
            // d runs over the four pixels of one doubled dot: d % 2 picks its column, d / 2 its
            // row.
            for (int d = 0; d < 4; ++d)
                EXPECT_EQ(want, graph::getpixel(100 + 2 * c + d % 2, 50 + 2 * r + d / 2)) << r << "," << c;
        }
    // This catches stray ink outside the two cells. The grid's column 0 is blank, so ink starts at
    // 10 + 1; the large glyph's last set column is 5 and last set row 6, which gives 100 + 10 + 1
    // = 111 and 50 + 12 + 1 = 63.
    EXPECT_EQ((Box{11, 20, 111, 63}), ink());
}

TEST_F(LayoutTest, VerticalBitmapTurnsCounterClockwise) {
    // Reading upwards: the glyph's top row is the leftmost column, its left
    // column the bottom row.
    graph::settextstyle(0, 1, 1);
    graph::settextjustify(0, 2);
    graph::outtextxy(30, 40, "A");
    // Grid row 0, column 2 goes to (30, 40 + 7 - 2), that is (30, 45).
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(kA[r][c] == '#' ? 15 : 0, graph::getpixel(30 + r, 40 + 7 - c)) << r << "," << c;
}

TEST_F(LayoutTest, NineJustificationsInBothDirections) {
    // "\xdb\xdb" is two full blocks: the ink is the whole 16 x 8 box.
    struct Case { int dir, h, v; Box box; };
    // With the anchor at 100, a 16-pixel side starts at 100, at 100 - 8 = 92 when centred, or at
    // 100 - 16 + 1 = 85 when it ends on the anchor; an 8-pixel side starts at 100, 96 or 93.
    // Direction 1 swaps the sides, so the horizontal settings then act on 8 pixels and the
    // vertical ones on 16.
    const Case cases[] = {
        {0, 0, 2, {100, 100, 115, 107}}, {0, 1, 2, {92, 100, 107, 107}}, {0, 2, 2, {85, 100, 100, 107}},
        {0, 0, 1, {100, 96, 115, 103}},  {0, 1, 1, {92, 96, 107, 103}},  {0, 2, 1, {85, 96, 100, 103}},
        {0, 0, 0, {100, 93, 115, 100}},  {0, 1, 0, {92, 93, 107, 100}},  {0, 2, 0, {85, 93, 100, 100}},
        {1, 0, 2, {100, 100, 107, 115}}, {1, 1, 2, {96, 100, 103, 115}}, {1, 2, 2, {93, 100, 100, 115}},
        {1, 0, 1, {100, 92, 107, 107}},  {1, 1, 1, {96, 92, 103, 107}},  {1, 2, 1, {93, 92, 100, 107}},
        {1, 0, 0, {100, 85, 107, 100}},  {1, 1, 0, {96, 85, 103, 100}},  {1, 2, 0, {93, 85, 100, 100}},
    };
    for (const Case& c : cases) {
        // Without this, ink() would return the union of this box and the earlier ones.
        graph::cleardevice();
        graph::settextstyle(0, c.dir, 1);
        graph::settextjustify(c.h, c.v);
        graph::outtextxy(100, 100, "\xdb\xdb");
        EXPECT_EQ(c.box, ink()) << "dir " << c.dir << " h " << c.h << " v " << c.v;
    }
}

TEST_F(LayoutTest, StrokedTextFillsItsJustifiedBox) {
    // Bracket and underscore reach the font's top, bottom and both ends.
    for (int dir = 0; dir <= 1; ++dir)
        for (int h = 0; h <= 2; ++h)
            for (int v = 0; v <= 2; ++v) {
                graph::cleardevice();
                graph::settextstyle(1, dir, 4);
                graph::settextjustify(h, v);
                // The measures are taken along and across the reading direction and do not change
                // with it, so vertical text needs them swapped to give its extent on the screen.
                const int w = graph::textwidth("[_"), ht = graph::textheight("[_");
                const int sw = dir ? ht : w, sh = dir ? w : ht;
                graph::outtextxy(300, 200, "[_");
                const Box b = ink();
                // The + 1 keeps the anchor as the last column: a width of 10 ends at 300 and
                // starts at 291.
                const int left = h == 0 ? 300 : h == 1 ? 300 - sw / 2 : 300 - sw + 1;
                const int top = v == 2 ? 200 : v == 1 ? 200 - sh / 2 : 200 - sh + 1;
                // Strokes need not touch the edges of their box, so the ink only has to lie inside
                // it; the two checks further down stop it from being much too small.
                EXPECT_LE(left, b.x1);
                EXPECT_LE(top, b.y1);
                EXPECT_GE(left + sw - 1, b.x2);
                EXPECT_GE(top + sh - 1, b.y2);
                // The ink spans most of the box: the box is not a loose promise.
                EXPECT_GT(b.x2 - b.x1, sw * 3 / 4) << dir << h << v;
                EXPECT_GT(b.y2 - b.y1, sh * 3 / 4) << dir << h << v;
            }
}

TEST_F(LayoutTest, OuttextAdvancesOnlyWhenHorizontalAndLeft) {
    for (int font : {0, 1})
        for (int dir = 0; dir <= 1; ++dir)
            for (int h = 0; h <= 2; ++h)
                for (int v = 0; v <= 2; ++v) {
                    graph::settextstyle(font, dir, 2);
                    graph::settextjustify(h, v);
                    // The position is set anew on every pass, since a left-justified horizontal
                    // outtext has moved it.
                    graph::moveto(50, 60);
                    const int w = graph::textwidth("Abc");
                    graph::outtext("Abc");
                    EXPECT_EQ(dir == 0 && h == 0 ? 50 + w : 50, graph::getx()) << font << dir << h << v;
                    EXPECT_EQ(60, graph::gety());
                }
}

TEST_F(LayoutTest, ClipsToTheViewportAndLeavesTheBackground) {
    graph::setfillstyle(1, 4);
    // The whole page becomes colour 4, so a glyph cell that erased its background would show up as
    // 0.
    graph::bar(0, 0, 639, 479);
    graph::setviewport(100, 100, 119, 109, true);
    graph::setcolor(14);
    graph::settextjustify(0, 2);
    graph::outtextxy(-4, -4, "\xdb\xdb\xdb\xdb");  // 32 x 8 from screen (96, 96)
    // Pixel reads are relative to the viewport, so the full page is restored before reading with
    // screen coordinates.
    graph::setviewport(0, 0, 639, 479, true);
    for (int y = 90; y < 115; ++y)
        for (int x = 90; x < 135; ++x) {
            // The text covers columns 96 to 127 and rows 96 to 103. Cut to the viewport, that
            // leaves columns 100 to 119 and rows 100 to 103.
            const bool inside = x >= 100 && x <= 119 && y >= 100 && y <= 103;
            EXPECT_EQ(inside ? 14 : 4, graph::getpixel(x, y)) << x << "," << y;
        }
    // Without clipping the same text reaches beyond the viewport.
    graph::setviewport(100, 100, 119, 109, false);
    graph::outtextxy(-4, -4, "\xdb");
    graph::setviewport(0, 0, 639, 479, true);
    EXPECT_EQ(14, graph::getpixel(96, 96));
}

TEST_F(LayoutTest, WithoutClippingTextStillKeepsToThePage) {
    graph::setviewport(600, 440, 639, 479, false);
    graph::setcolor(14);
    for (int font : {0, 1}) {
        graph::settextstyle(font, 0, 10);
        // At size 10 two bitmap characters are 160 x 80 pixels, while only 40 x 40 remain between
        // this corner and the page's edge.
        graph::outtextxy(0, 0, "WW");
    }
    graph::setviewport(0, 0, 639, 479, true);
    int last_column = 0, last_row = 0;
    // Ink in the last column and the last row shows that the text is cut at the page's edge and
    // not dropped as a whole. Both fonts are on the page by now, so the counts are for the two
    // together.
    for (int i = 440; i <= 479; ++i) last_column += graph::getpixel(639, i) == 14;
    for (int i = 600; i <= 639; ++i) last_row += graph::getpixel(i, 479) == 14;
    EXPECT_GT(last_column, 0);
    EXPECT_GT(last_row, 0);
}

TEST_F(LayoutTest, FarAwayAndHugeTextIsHarmless) {
    // This ratio takes effect at size 0 below; size 10 does not use it.
    graph::setusercharsize(32767, 1, 32767, 1);
    for (int font : {0, 1}) {
        graph::settextstyle(font, 0, 0);
        graph::outtextxy(-2000000000, 2000000000, "MW");
        graph::outtextxy(0, 0, "W");
        graph::settextstyle(font, 1, 10);
        // The start lies at the end of the int range and the bitmap text is 10000 * 80 = 800000
        // pixels long, so its far end does not fit an int.
        graph::outtextxy(2147483647, -2147483647, std::string(10000, 'W'));
    }
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(LayoutTest, TitleModeDrawsNothing) {
    int driver = graph::installuserdriver("MEMORY", nullptr), mode = 0;
    graph::initgraph(driver, mode, DRIVERS_DIR);
    // If the mode did not open, the checks below would say nothing about it, so the test stops
    // here.
    ASSERT_EQ(0, graph::graphresult());
    graph::moveto(10, 10);
    graph::outtext("\xdb");
    graph::outtextxy(10, 10, "\xdb");
    EXPECT_TRUE(ink().empty());
    // In a drawing mode the block would have moved the position from 10 to 18.
    EXPECT_EQ(10, graph::getx());
}

TEST_F(LayoutTest, EveryEntryPointIsTraced) {
    const std::string path = std::string(BINARY_DIR) + "text_trace.txt";
    ASSERT_TRUE(graph::detail::trace::start(path));
    graph::settextstyle(1, 0, 4);
    graph::settextjustify(1, 2);
    graph::setusercharsize(5, 6, 3, 2);
    // The results of the three queries are dropped here because the trace records them.
    graph::gettextsettings();
    graph::textwidth("M");
    graph::textheight("M");
    // The quote here and the control character in the next call must come out escaped in the
    // trace.
    graph::outtext("a\"b");
    graph::outtextxy(3, 4, "\x01");
    graph::detail::trace::stop();
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    // The whole file is compared, so a missing, extra or reordered line fails too. The width of M
    // is 30, not 25, because size 4 is in force and the user ratio of 5/6 only counts at size 0.
    EXPECT_EQ("settextstyle(1, 0, 4)\n"
              "settextjustify(1, 2)\n"
              "setusercharsize(5, 6, 3, 2)\n"
              "gettextsettings() -> {1, 0, 4, 1, 2}\n"
              "textwidth(\"M\") -> 30\n"
              "textheight(\"M\") -> 38\n"
              "outtext(\"a\\\"b\")\n"
              "outtextxy(3, 4, \"\\x01\")\n",
              all.str());
}

}  // namespace
