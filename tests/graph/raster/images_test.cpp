#include "fixture.h"

#include <random>

namespace rastertest {
namespace {

std::vector<std::uint8_t> image(int w, int h, std::initializer_list<std::uint8_t> pixels) {
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                                  static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8)};
    for (std::uint8_t v : pixels) out.push_back(v);
    return out;
}

TEST_F(Raster, ImageSizeIsHeaderPlusOneBytePerPixel) {
    EXPECT_EQ(4u + 50u, graph::imagesize(0, 0, 9, 4));
    EXPECT_EQ(4u + 50u, graph::imagesize(9, 4, 0, 0));
    EXPECT_EQ(5u, graph::imagesize(3, 3, 3, 3));
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(0u, graph::imagesize(-1000000000, 0, 1000000000, 0));
    EXPECT_EQ(-11, graph::graphresult());
}

TEST_F(Raster, GetImageThenPutImageCopiesAndClips) {
    paint({"............", ".12.........", ".34.........", ".56........."});
    std::vector<std::uint8_t> buf(graph::imagesize(1, 1, 2, 3));
    graph::getimage(2, 3, 1, 1, buf);  // corners in either order
    EXPECT_EQ(image(2, 3, {1, 2, 3, 4, 5, 6}), buf);
    graph::putimage(8, 4, buf, 0);
    graph::setviewport(0, 0, 5, 7, true);
    graph::putimage(5, 6, buf, 0);  // clipped right and bottom
    graph::putimage(-1, -2, buf, 0);  // clipped left and top
    EXPECT_EQ(rows({"6...........", ".12.........", ".34.........", ".56.........", "........12..", "........34..",
                    ".....1..56..", ".....3......"}),
              page());
    // Pixels off the screen read as 0.
    open(12, 8);
    graph::bar(0, 0, 11, 7);
    std::vector<std::uint8_t> edge(graph::imagesize(10, 6, 12, 8));
    graph::getimage(10, 6, 12, 8, edge);
    EXPECT_EQ(image(3, 3, {15, 15, 0, 15, 15, 0, 0, 0, 0}), edge);
}

TEST_F(Raster, PutOperationsCombineWithThePage) {
    struct Case { int op; int expected; };
    for (const Case c : {Case{0, 3}, Case{1, 6}, Case{2, 7}, Case{3, 1}, Case{4, 12}}) {
        px(0, 0) = 5;
        graph::putimage(0, 0, image(1, 1, {3}), c.op);
        EXPECT_EQ(c.expected, px(0, 0)) << "op " << c.op;
    }
    // Source pixels count modulo the colours.
    graph::putimage(0, 0, image(2, 1, {0x1F, 0x12}), 0);
    EXPECT_EQ(15, px(0, 0));
    EXPECT_EQ(2, px(1, 0));
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(Raster, PutOperationsOnWideRowsMatchPixelByPixel) {
    // Rows are put 32, 8 and 1 pixels at a time, lined up on the page, with
    // the first and last 32 overlapping the rest. Every width and offset
    // must give what the operation gives one pixel at a time (xor applied
    // once), in 16 and 256 colours, with the portable loops too.
    std::mt19937 rng(77);
    struct Case { int colours; bool portable; };
    for (const Case c : {Case{16, false}, Case{256, false}, Case{16, true}, Case{256, true}}) {
        const int colours = c.colours;
        graph::detail::use_portable_rows(c.portable);
        open(160, 40, colours);
        const int mask = colours - 1;
        const auto check = [&](int op, int w, int h, int x, int y) {
            for (int k = 0; k < 160 * 40; ++k) graph::detail::context().pages.active_pixels()[k] = static_cast<std::uint8_t>(rng() & mask);
            std::vector<std::uint8_t> buf{static_cast<std::uint8_t>(w), 0, static_cast<std::uint8_t>(h), 0};
            for (int k = 0; k < w * h; ++k) buf.push_back(static_cast<std::uint8_t>(rng()));  // beyond the colours too
            auto want = snapshot();
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    auto& d = want[static_cast<std::size_t>((y + j) * 160 + x + i)];
                    const int v = buf[static_cast<std::size_t>(4 + j * w + i)] & mask;
                    d = static_cast<std::uint8_t>(op == 0 ? v : op == 1 ? d ^ v : op == 2 ? d | v : op == 3 ? d & v : ~v & mask);
                }
            graph::putimage(x, y, buf, op);
            ASSERT_EQ(want, snapshot()) << colours << " colours" << (c.portable ? " (portable)" : "") << ", op " << op << ", " << w << "x" << h << " at " << x;
        };
        for (int round = 0; round < 200; ++round)
            check(round % 5, 1 + static_cast<int>(rng() % 100), 1 + static_cast<int>(rng() % 5), static_cast<int>(rng() % 60),
                  static_cast<int>(rng() % 35));
        // Widths a multiple of 32 (the page is 160 wide) at every offset
        // from a 32-byte boundary, and one that is not, for comparison.
        for (const int w : {64, 96, 100, 128})
            for (int x = 0; x < 32; ++x)
                for (int op = 0; op < 5; ++op) check(op, w, 3, x, static_cast<int>(rng() % 35));
    }
}

TEST_F(Raster, BadImageBuffersAreRejectedWithoutDrawing) {
    graph::bar(0, 0, 11, 7);
    const auto before = snapshot();
    std::vector<std::uint8_t> small(graph::imagesize(0, 0, 3, 3) - 1, 0xAA);
    graph::getimage(0, 0, 3, 3, small);
    EXPECT_EQ(-11, graph::graphresult());
    EXPECT_EQ(std::vector<std::uint8_t>(small.size(), 0xAA), small);
    const std::vector<std::uint8_t> bad[] = {
        {},                                  // no header
        {2, 0},                              // half a header
        image(3, 2, {1, 2, 3, 4, 5}),        // one pixel short
        image(65535, 65535, {1, 2, 3, 4}),   // header far beyond its size
    };
    for (const auto& b : bad) {
        graph::putimage(0, 0, b, 0);
        EXPECT_EQ(-11, graph::graphresult());
    }
    graph::putimage(0, 0, image(1, 1, {3}), 5);  // no such operation
    EXPECT_EQ(-11, graph::graphresult());
    EXPECT_EQ(before, snapshot());
    graph::putimage(0, 0, image(0, 0, {}), 0);  // empty, but well formed
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(Raster, XorImagePutTwiceRestoresThePage) {
    open(80, 60);
    std::mt19937 rng(31);
    for (int k = 0; k < 80 * 60; ++k) graph::detail::context().pages.active_pixels()[k] = static_cast<std::uint8_t>(rng() & 15);
    std::vector<std::uint8_t> buf(graph::imagesize(0, 0, 20, 12));
    graph::getimage(30, 20, 50, 32, buf);
    const auto before = snapshot();
    graph::setviewport(5, 4, 70, 50, true);
    for (int i = 0; i < 100; ++i) {
        const int x = static_cast<int>(rng() % 100) - 30, y = static_cast<int>(rng() % 80) - 20;
        graph::putimage(x, y, buf, 1);
        graph::putimage(x, y, buf, 1);
    }
    EXPECT_EQ(before, snapshot());
}

}  // namespace
}  // namespace rastertest
