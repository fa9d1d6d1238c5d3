// Whole scenes against golden pages, and the trace lines of the family.
#include "fixture.h"

#include "driver/trace.h"
#include "golden.h"

#include <fstream>

namespace rastertest {
namespace {

// Each figure takes the colour, line style and fill left by the calls before it, so moving one
// setter changes the golden page.
TEST_F(Raster, GoldenShapesScene) {
    open(320, 200);
    for (int p = 0; p < 12; ++p) {
        graph::setfillstyle(p, 1 + p % 15);
        graph::bar3d(6 + p * 26, 12, 24 + p * 26, 34, 4, true);
    }
    graph::setcolor(14);
    for (int r = 4; r <= 28; r += 6) graph::circle(40, 80, r);
    graph::setlinestyle(0, 0, 3);
    graph::setcolor(12);
    graph::arc(110, 80, 30, 250, 26);
    graph::setcolor(10);
    graph::setlinestyle(0, 0, 1);
    graph::ellipse(110, 80, 0, 360, 12, 22);
    graph::setfillstyle(5, 9);
    graph::setcolor(15);
    graph::fillellipse(175, 80, 30, 18);
    graph::setfillstyle(1, 4);
    graph::pieslice(245, 80, 20, 110, 28);
    graph::setfillstyle(8, 3);
    // 380 is 20 past a full turn, so this slice ends where the one before began and the two close
    // the disc.
    graph::pieslice(245, 80, 110, 380, 28);
    graph::setfillstyle(9, 13);
    graph::sector(295, 80, 300, 45, 20, 30);
    for (int style = 0; style < 5; ++style)
        for (int thick : {1, 3}) {
            graph::setlinestyle(style, 0x9249, thick);
            graph::setcolor(1 + style * 2 + (thick == 3));
            const int y = 124 + style * 14 + (thick == 3 ? 6 : 0);
            graph::line(8, y, 150, y + 3);
        }
    graph::setlinestyle(0, 0, 1);
    graph::setcolor(11);
    graph::setfillpattern({0x18, 0x3C, 0x7E, 0xFF, 0x7E, 0x3C, 0x18, 0x00}, 6);
    // The edges cross each other and the first point is not repeated, so the page also pins how
    // the centre is filled and the outline closed.
    const graph::Point star[] = {{235, 120}, {250, 190}, {195, 145}, {275, 145}, {220, 190}};
    graph::fillpoly(star);
    graph::setcolor(15);
    graph::setwritemode(1);
    // From i = 3 the left x passes the right one: 182 to 178, the same columns as i = 2. Under
    // exclusive-or, edges that fall on the same pixels cancel.
    for (int i = 0; i < 5; ++i) graph::rectangle(170 + i * 4, 115 + i * 4, 190 - i * 4, 190 - i * 4);
    graph::setwritemode(0);
    EXPECT_TRUE(golden::matches_page("raster/shapes"));
}

TEST_F(Raster, GoldenFillsAndImagesScene) {
    open(320, 200);
    graph::setcolor(15);
    // A figure with an island and a narrow pass, flood filled with a pattern.
    graph::rectangle(10, 10, 150, 120);
    graph::circle(80, 65, 30);
    graph::line(10, 90, 140, 30);
    graph::line(60, 120, 150, 60);
    graph::setfillstyle(7, 10);
    // The seed lies above the first line. The fill gets below it round its free end, between x =
    // 140 and the wall at 150, then between the circle and the second line. That line touches the
    // frame at both ends, so the corner behind it stays empty.
    graph::floodfill(20, 20, 15);
    graph::setfillstyle(10, 12);
    // The first line crosses the circle at about y = 58 above this seed, so the fill covers the
    // part of the disc below the line.
    graph::floodfill(80, 65, 15);
    // An image put with each operation over a striped background.
    for (int x = 170; x < 310; x += 4) {
        graph::setcolor(1 + (x / 4) % 15);
        graph::line(x, 10, x, 190);
    }
    graph::setcolor(14);
    graph::setfillstyle(1, 9);
    graph::fillellipse(30, 160, 18, 12);
    graph::line(12, 148, 48, 172);
    std::vector<std::uint8_t> buf(graph::imagesize(12, 148, 48, 172));
    graph::getimage(12, 148, 48, 172, buf);
    // The image is 37 by 25, as both corners count, so steps of 44 and 40 keep the copies apart;
    // op 4 lands at (224, 60).
    for (int op = 0; op < 5; ++op) graph::putimage(180 + (op % 3) * 44, 20 + (op / 3) * 40, buf, op);
    graph::putimage(300, 150, buf, 0);  // clipped at the right edge
    EXPECT_TRUE(golden::matches_page("raster/fills"));
}

// A path that cannot be opened gives an empty list, so the comparison with the expected lines
// fails.
std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST_F(Raster, EntryPointsWriteTheirTraceLines) {
    const std::string path = std::string(BINARY_DIR) + "raster_trace.txt";
    ASSERT_TRUE(graph::detail::trace::start(path));
    const graph::Point tri[] = {{10, 10}, {50, 10}, {30, 40}};
    graph::fillpoly(tri);
    graph::setfillpattern({1, 2, 3, 4, 5, 6, 7, 255}, 3);
    graph::getfillsettings();
    graph::setlinestyle(4, 0xF0F0, 3);
    graph::getlinesettings();
    graph::arc(5, 4, 0, 90, 3);
    graph::getarccoords();
    std::vector<std::uint8_t> buf(graph::imagesize(0, 0, 3, 1));
    graph::getimage(0, 0, 3, 1, buf);
    graph::putimage(2, 2, buf, 1);
    graph::bar3d(1, 2, 3, 4, 5, false);
    graph::moveto(1, 2);
    graph::getx();
    graph::detail::trace::stop();
    // The whole list must match, so a primitive that also traced calls it makes inside itself
    // would fail here.
    EXPECT_EQ((std::vector<std::string>{
                  "fillpoly(3, [10, 10, 50, 10, 30, 40])",
                  "setfillpattern([1, 2, 3, 4, 5, 6, 7, 255], 3)",
                  "getfillsettings() -> {12, 3}",
                  "setlinestyle(4, 61680, 3)",
                  "getlinesettings() -> {4, 61680, 3}",
                  "arc(5, 4, 0, 90, 3)",
                  "getarccoords() -> {5, 4, 8, 4, 5, 1}",
                  "imagesize(0, 0, 3, 1) -> 10",
                  "getimage(0, 0, 3, 1, <4 x 2>)",
                  "putimage(2, 2, <4 x 2>, 1)",
                  "bar3d(1, 2, 3, 4, 5, 0)",
                  "moveto(1, 2)",
                  "getx() -> 1",
              }),
              read_lines(path));
}

}  // namespace
}  // namespace rastertest
