// Image buffers in the classic sizes: a program that sizes its buffer by
// the classic formula (6 bytes and, per row, ceil(width / 8) bytes for each
// bit plane of the mode) has room for getimage in every built-in mode.
#include "fixture.h"

#include <random>
#include <vector>

namespace {

using namespace classictest;

struct Mode { int driver, mode, planes; };
// Every mode of the built-in adapters, with its bit planes (1 for 2
// colours, 2 for 4, 4 for 16, 8 for 256).
const Mode kModes[] = {
    {CGA, CGAC0, 2},     {CGA, CGAC1, 2},     {CGA, CGAC2, 2},         {CGA, CGAC3, 2},       {CGA, CGAHI, 1},
    {MCGA, MCGAC0, 2},   {MCGA, MCGAC3, 2},   {MCGA, MCGAMED, 1},      {MCGA, MCGAHI, 1},     {EGA, EGALO, 4},
    {EGA, EGAHI, 4},     {EGA64, EGA64LO, 4}, {EGA64, EGA64HI, 2},     {EGAMONO, EGAMONOHI, 1}, {6, 0, 8},
    {6, 1, 8},           {7, 0, 1},           {8, 0, 2},               {8, 4, 1},             {8, 5, 1},
    {VGA, VGALO, 4},     {VGA, VGAMED, 4},    {VGA, VGAHI, 4},
};

constexpr unsigned classic_size(int w, int h, int planes) {
    return 6u + static_cast<unsigned>(h * planes * ((w + 7) / 8));
}

void open_in(const Mode& m) {
    int gd = m.driver, gm = m.mode;
    initgraph(&gd, &gm, "");
    ASSERT_EQ(grOk, graphresult()) << m.driver << "/" << m.mode;
    ASSERT_EQ((1 << m.planes) - 1, getmaxcolor()) << m.driver << "/" << m.mode;
}

std::vector<std::uint8_t> page() {
    const auto& pages = graph::detail::context().pages;
    return {pages.active_pixels(), pages.active_pixels() + pages.page_bytes()};
}

// A rectangle of random pixels around (l, t), got into a buffer of exactly
// the classic size on the stack (the address sanitizer stops a byte more),
// wiped, and put back: the page is as it was. Then two exclusive-or puts
// leave it so too.
template <int kW, int kH, int kPlanes>
void round_trip_in_classic_buffer(int l, int t) {
    std::mt19937 rng(static_cast<unsigned>(kW * 1000 + kPlanes));
    for (int y = t - 2; y < t + kH + 2; ++y)
        for (int x = l - 2; x < l + kW + 2; ++x) putpixel(x, y, static_cast<int>(rng() % 256));
    const auto before = page();
    unsigned char buffer[classic_size(kW, kH, kPlanes)];
    ASSERT_LE(imagesize(l, t, l + kW - 1, t + kH - 1), sizeof buffer);
    getimage(l, t, l + kW - 1, t + kH - 1, buffer);
    setfillstyle(SOLID_FILL, 0);
    bar(l, t, l + kW - 1, t + kH - 1);
    putimage(l, t, buffer, COPY_PUT);
    EXPECT_EQ(grOk, graphresult());
    EXPECT_TRUE(before == page()) << kW << " x " << kH << ", " << kPlanes << " planes";
    putimage(l + 3, t + 1, buffer, XOR_PUT);
    putimage(l + 3, t + 1, buffer, XOR_PUT);
    EXPECT_TRUE(before == page()) << kW << " x " << kH << ", " << kPlanes << " planes, xor";
}

template <int kPlanes>
void round_trips(int maxx) {
    round_trip_in_classic_buffer<40, 40, kPlanes>(7, 5);
    round_trip_in_classic_buffer<43, 24, kPlanes>(maxx - 50, 9);  // the image page's figure, near the right
    round_trip_in_classic_buffer<1, 1, kPlanes>(0, 0);
    round_trip_in_classic_buffer<9, 3, kPlanes>(3, 0);
}

TEST_F(Classic, ImageSizesNeverExceedTheClassicFormula) {
    struct Rect { int w, h; };
    const Rect rects[] = {{40, 40}, {43, 24}, {1, 1}, {9, 3}, {17, 200}, {640, 1}};
    for (const Mode& m : kModes) {
        open_in(m);
        const int bits = m.planes;  // one bit a pixel for each plane, packed
        for (const Rect& r : rects) {
            const unsigned size = imagesize(0, 0, r.w - 1, r.h - 1);
            EXPECT_EQ(6u + static_cast<unsigned>(r.h * ((r.w * bits + 7) / 8)), size)
                << m.driver << "/" << m.mode << ": " << r.w << " x " << r.h;
            EXPECT_LE(size, classic_size(r.w, r.h, m.planes));
        }
    }
    // The figure the classic documentation sizes: 40 x 40 in 16 colours.
    open_in({VGA, VGAHI, 4});
    EXPECT_EQ(806u, imagesize(10, 10, 49, 49));
}

TEST_F(Classic, ImagesRoundTripThroughBuffersOfTheClassicSize) {
    for (const Mode& m : kModes) {
        open_in(m);
        switch (m.planes) {
        case 1: round_trips<1>(getmaxx()); break;
        case 2: round_trips<2>(getmaxx()); break;
        case 4: round_trips<4>(getmaxx()); break;
        default: round_trips<8>(getmaxx()); break;
        }
    }
}

TEST_F(Classic, ImagesTakenInOneDepthPutInAnotherStayInsideTheirBuffer) {
    // Taken in 2 colours, put in 16, and back: the sizes come from the
    // image's own header, the values stay as they were.
    open_in({CGA, CGAHI, 1});
    setfillstyle(SOLID_FILL, 1);
    bar(0, 0, 15, 0);
    putpixel(3, 0, 0);
    unsigned char two[classic_size(16, 1, 1)];
    getimage(0, 0, 15, 0, two);
    open_in({VGA, VGAHI, 4});
    putimage(100, 100, two, COPY_PUT);
    EXPECT_EQ(static_cast<unsigned>(BLUE), getpixel(100, 100));
    EXPECT_EQ(0u, getpixel(103, 100));
    EXPECT_EQ(static_cast<unsigned>(BLUE), getpixel(115, 100));
    EXPECT_EQ(0u, getpixel(116, 100));
    setfillstyle(SOLID_FILL, YELLOW);
    bar(0, 0, 15, 0);
    unsigned char sixteen[classic_size(16, 1, 4)];
    getimage(0, 0, 15, 0, sixteen);
    open_in({CGA, CGAHI, 1});
    putimage(0, 5, sixteen, COPY_PUT);  // 14, modulo 2
    EXPECT_EQ(0u, getpixel(0, 5));
    EXPECT_EQ(grOk, graphresult());
}

}  // namespace
