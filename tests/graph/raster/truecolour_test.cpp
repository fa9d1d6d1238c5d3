// True-colour pages: every primitive draws, pixel for pixel, the colours
// a palette page shows for the same calls (the same code built for 32-bit
// pixels), and what only true colour has: COLOR values, the background
// that clearing and clear pattern bits draw, images of 32-bit pixels.
#include "fixture.h"

#include "raster/canvas.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace rastertest {
namespace {

using graph::detail::context;

std::uint32_t packed(const graph::detail::Rgb& c) {
    return std::uint32_t{c[0]} | std::uint32_t{c[1]} << 8 | std::uint32_t{c[2]} << 16;
}

// The visual page as colours, whichever width it has.
std::vector<std::uint32_t> shown_colours() {
    const auto& pg = context().pages;
    std::vector<std::uint32_t> out(pg.page_pixels());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = pg.true_colour() ? pg.active_words()[i] : packed(context().colours.rgb()[pg.active_pixels()[i]]);
    return out;
}

// A scene of every family; colours are classic numbers, so both widths
// draw the same colours. Exclusive-or only over black or twice (on other
// pixels it combines pixel values in one width and colours in the other).
void scene() {
    graph::setviewport(4, 3, 150, 96, true);
    for (int p = 0; p < 12; ++p) {
        graph::setfillstyle(p, 1 + p % 15);
        graph::bar3d(2 + p * 12, 2, 10 + p * 12, 14, 3, true);
    }
    std::array<std::uint8_t, 8> user = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    graph::setfillpattern(user, 13);
    graph::bar(120, 20, 200, 40);  // reaches past the viewport's clip
    graph::setcolor(14);
    graph::circle(20, 40, 12);
    graph::setlinestyle(0, 0, 3);
    graph::arc(50, 40, 30, 250, 14);
    graph::setlinestyle(3, 0, 1);
    graph::line(0, 60, 140, 70);
    graph::setlinestyle(4, 0x9249, 3);
    graph::rectangle(70, 30, 110, 55);
    graph::setlinestyle(0, 0, 1);
    graph::setfillstyle(5, 9);
    graph::fillellipse(30, 75, 20, 10);
    graph::setfillstyle(8, 3);
    graph::pieslice(80, 75, 110, 380, 14);
    graph::sector(120, 75, 300, 45, 12, 16);
    const graph::Point tri[] = {{100, 60}, {140, 90}, {60, 92}, {100, 60}};
    graph::setfillstyle(9, 12);
    graph::fillpoly(tri);
    graph::setcolor(15);
    graph::circle(20, 40, 6);
    graph::setfillstyle(7, 10);
    graph::floodfill(20, 40, 15);  // inside the small circle, with holes in the pattern
    graph::setwritemode(1);
    graph::line(0, 90, 146, 5);  // over colours: drawn twice, gone again
    graph::line(0, 90, 146, 5);
    graph::setwritemode(0);
    graph::setcolor(11);
    graph::outtextxy(2, 50, "Ab");
    graph::settextstyle(1, 0, 2);
    graph::outtextxy(60, 0, "Tc");
    graph::settextstyle(0, 1, 1);
    graph::outtextxy(140, 20, "V");
    graph::setviewport(0, 0, graph::getmaxx(), graph::getmaxy(), true);
    std::vector<std::uint8_t> img(graph::imagesize(0, 0, 39, 29));
    graph::getimage(0, 0, 39, 29, img);
    graph::putimage(150, 60, img, 0);
    graph::putimage(100, 70, img, 1);
    graph::putimage(100, 70, img, 1);  // twice: the page as it was
    graph::putpixel(1, 1, 9);
}

TEST(TrueColour, EveryFamilyDrawsTheColoursOfAPalettePage) {
    graph::detail::OwnContext own;
    graph::detail::open_test_mode(200, 100, 16, 2);
    scene();
    const std::vector<std::uint32_t> palette = shown_colours();
    graph::detail::open_test_true_colour(200, 100);
    scene();
    const std::vector<std::uint32_t> truecolour = shown_colours();
    ASSERT_EQ(palette.size(), truecolour.size());
    std::size_t differ = 0, first = palette.size();
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (palette[i] != truecolour[i]) {
            ++differ;
            if (first == palette.size()) first = i;
        }
    EXPECT_EQ(0u, differ) << "first at (" << first % 200 << ", " << first / 200 << ")";
    EXPECT_EQ(0, graph::graphresult());
}

// The 32-bit primitives keep to their clip: a page with a guard band.
TEST(TrueColour, PrimitivesKeepToTheirClip) {
    constexpr int w = 24, h = 16, pad = 7;
    constexpr std::uint32_t kGuard = 0xABCDEF;
    std::vector<std::uint32_t> buf(static_cast<std::size_t>((w + pad) * (h + 4)), kGuard);
    graph::detail::Canvas32 c;
    c.pixels = buf.data() + 2 * (w + pad);
    c.width = w;
    c.height = h;
    c.stride = w + pad;
    c.clip = {2, 2, w - 3, h - 3};
    c.colour_mask = graph::detail::kRgbMask;
    graph::detail::Pen pen;
    pen.colour = 0x123456;
    pen.thickness = 3;
    graph::detail::FillStyle fill{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 0x00FF00, 0x0000FF};
    using graph::detail::i64;
    graph::detail::stroke_line(c, -100, -50, 100, 60, pen);
    graph::detail::fill_rect(c, -5, -5, 100, 100, fill);
    graph::detail::outline_rect(c, 0, 0, w, h, pen);
    graph::detail::draw_curve(c, graph::detail::Curve{12, 8, 30, 20, 0, 360, true, true, false}, pen, fill);
    std::size_t inside = 0;
    for (int y = -2; y < h + 2; ++y)
        for (int x = 0; x < w + pad; ++x) {
            const std::uint32_t v = buf[static_cast<std::size_t>((y + 2) * (w + pad) + x)];
            const bool in_clip = x >= 2 && x <= w - 3 && y >= 2 && y <= h - 3;
            if (!in_clip) {
                EXPECT_EQ(kGuard, v) << x << ", " << y;
            }
            inside += in_clip && v != kGuard;
        }
    EXPECT_EQ(static_cast<std::size_t>((w - 4) * (h - 4)), inside);  // the fill covers the clip
}

}  // namespace
}  // namespace rastertest
