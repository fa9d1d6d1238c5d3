#include "fixture.h"

#include "image_layout.h"

#include <random>

namespace rastertest {
namespace {

// An image buffer: the header of a w x h image at `bits` a pixel, then the
// packed rows as given.
std::vector<std::uint8_t> image(int w, int h, int bits, std::initializer_list<std::uint8_t> rows) {
    std::vector<std::uint8_t> out(graph::image_layout::kHeader);
    graph::image_layout::write_header(out.data(), static_cast<std::size_t>(w), static_cast<std::size_t>(h), bits);
    out.insert(out.end(), rows);
    return out;
}

int bits_for(int colours) { return graph::image_layout::bits_for(colours); }

// Pixel i of a packed row, as the layout says: the leftmost pixel in the
// highest bits.
int packed_pixel(const std::uint8_t* row, int i, int bits) {
    const int bit = i * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
}

// What op does to page pixel d with source pixel s in a mode of `colours`.
std::uint8_t combined(int op, int d, int s, int colours) {
    const int m = colours - 1;
    s &= m;
    return static_cast<std::uint8_t>(op == 0 ? s : op == 1 ? d ^ s : op == 2 ? d | s : op == 3 ? d & s : ~s & m);
}

void randomise_page(std::mt19937& rng) {
    const int mask = pages().colour_mask();
    for (std::size_t k = 0; k < pages().page_bytes(); ++k)
        graph::detail::context().pages.active_pixels()[k] = static_cast<std::uint8_t>(rng() & mask);
}

TEST_F(Raster, ImageSizeIsHeaderAndRowsPackedAtTheModesDepth) {
    // 10 x 5 pixels: rows of 2, 3, 5 and 10 bytes; never more than the
    // classic planes took (ceil(10 / 8) = 2 bytes a plane and row).
    struct Case { int colours; unsigned size, classic; };
    for (const Case c : {Case{2, 6 + 5 * 2, 6 + 5 * 2}, Case{4, 6 + 5 * 3, 6 + 5 * 4}, Case{16, 6 + 5 * 5, 6 + 5 * 8},
                         Case{256, 6 + 5 * 10, 6 + 5 * 16}}) {
        open(12, 8, c.colours);
        EXPECT_EQ(c.size, graph::imagesize(0, 0, 9, 4)) << c.colours;
        EXPECT_EQ(c.size, graph::imagesize(9, 4, 0, 0)) << c.colours;
        EXPECT_LE(c.size, c.classic);
        EXPECT_EQ(7u, graph::imagesize(3, 3, 3, 3));  // one pixel: one byte
    }
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(6u + 65535u * 65535u, graph::imagesize(0, 0, 65534, 65534));  // still an unsigned
    EXPECT_EQ(0u, graph::imagesize(-1000000000, 0, 1000000000, 0));
    EXPECT_EQ(-11, graph::graphresult());
}

TEST_F(Raster, GetImagePacksTheLeftmostPixelIntoTheHighestBits) {
    struct Case { int colours; const char* row; std::vector<std::uint8_t> bytes; };
    const Case cases[] = {
        {2, "1.11.1111", {0b1011'0111, 0b1000'0000}},  // last byte padded with zero bits
        {4, "12303", {0b0110'1100, 0b1100'0000}},
        {16, "1f3c5", {0x1F, 0x3C, 0x50}},
        {256, "1f3c5", {1, 15, 3, 12, 5}},
    };
    for (const Case& c : cases) {
        open(12, 2, c.colours);
        paint({c.row});
        const int w = static_cast<int>(std::strlen(c.row));
        std::vector<std::uint8_t> buf(graph::imagesize(0, 0, w - 1, 0), 0xAA);
        graph::getimage(0, 0, w - 1, 0, buf);
        std::vector<std::uint8_t> want{static_cast<std::uint8_t>(w - 1), 0, 0, 0, static_cast<std::uint8_t>(bits_for(c.colours)), 0};
        want.insert(want.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(want, buf) << c.colours << " colours";
    }
}

TEST_F(Raster, GetImageThenPutImageCopiesAndClips) {
    paint({"............", ".12.........", ".34.........", ".56........."});
    std::vector<std::uint8_t> buf(graph::imagesize(1, 1, 2, 3));
    graph::getimage(2, 3, 1, 1, buf);  // corners in either order
    EXPECT_EQ(image(2, 3, 4, {0x12, 0x34, 0x56}), buf);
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
    EXPECT_EQ(image(3, 3, 4, {0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}), edge);
}

TEST_F(Raster, PackedImagesClipInsideTheirBytes) {
    // Two colours, eight pixels a byte: clipped at odd pixels on the left
    // and right, the put must start and stop inside a byte.
    open(14, 4, 2);
    paint({"1.11..1.1.11.1", "..............", "..............", ".............."});
    std::vector<std::uint8_t> buf(graph::imagesize(0, 0, 13, 0));
    graph::getimage(0, 0, 13, 0, buf);
    EXPECT_EQ(image(14, 1, 1, {0b1011'0010, 0b1011'0100}), buf);
    graph::putimage(-3, 1, buf, 0);  // pixels 3.. of the image
    graph::setviewport(0, 0, 8, 3, true);
    graph::putimage(4, 2, buf, 0);  // pixels ..4 of it
    graph::putimage(-9, 3, buf, 2);  // pixels 9..13, or-ed
    EXPECT_EQ(rows({"1.11..1.1.11.1", "1..1.1.11.1...", "....1.11......", ".11.1........."}), page());
}

TEST_F(Raster, PutOperationsCombineWithThePage) {
    struct Case { int op; int expected; };
    for (const Case c : {Case{0, 3}, Case{1, 6}, Case{2, 7}, Case{3, 1}, Case{4, 12}}) {
        px(0, 0) = 5;
        graph::putimage(0, 0, image(1, 1, 4, {0x30}), c.op);
        EXPECT_EQ(c.expected, px(0, 0)) << "op " << c.op;
    }
    // An image of 256 colours counts modulo the colours here.
    graph::putimage(0, 0, image(2, 1, 8, {0x1F, 0x12}), 0);
    EXPECT_EQ(15, px(0, 0));
    EXPECT_EQ(2, px(1, 0));
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(Raster, ImagesOfAnotherDepthKeepTheirPixelValues) {
    // Taken in one mode, put in a mode of another depth: the values stay,
    // modulo the colours of the mode they are put in.
    open(4, 1, 16);
    paint({"35af"});
    std::vector<std::uint8_t> sixteen(graph::imagesize(0, 0, 3, 0));
    graph::getimage(0, 0, 3, 0, sixteen);
    open(4, 1, 2);
    paint({"1.11"});
    std::vector<std::uint8_t> two(graph::imagesize(0, 0, 3, 0));
    graph::getimage(0, 0, 3, 0, two);

    graph::putimage(0, 0, sixteen, 0);
    EXPECT_EQ(rows({"11.1"}), page());  // 3, 5, 10, 15: their low bits
    open(4, 1, 4);
    graph::putimage(0, 0, sixteen, 0);
    EXPECT_EQ(rows({"3123"}), page());
    graph::putimage(0, 0, two, 0);
    EXPECT_EQ(rows({"1.11"}), page());
    open(4, 1, 256);
    graph::putimage(0, 0, sixteen, 0);
    EXPECT_EQ(rows({"35af"}), page());
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(Raster, PutOperationsOnWideRowsMatchPixelByPixel) {
    // Rows are unpacked in pieces and put 32, 8 and 1 pixels at a time,
    // lined up on the page, with the first and last 32 overlapping the
    // rest. Every depth of image, width and offset (in the page and in the
    // image's bytes) must give what the operation gives one pixel at a time
    // (xor applied once), with the portable loops too, and with images of
    // 256 colours in the smaller modes.
    std::mt19937 rng(77);
    struct Case { int colours, bits; bool portable; };
    const Case cases[] = {{16, 4, false}, {16, 4, true}, {256, 8, false}, {256, 8, true}, {2, 1, false},
                          {4, 2, false},  {4, 2, true},  {16, 8, false},  {2, 8, true}};
    for (const Case c : cases) {
        graph::detail::use_portable_rows(c.portable);
        open(160, 40, c.colours);
        const auto check = [&](int op, int w, int h, int x, int y) {
            randomise_page(rng);
            std::vector<std::uint8_t> buf(graph::image_layout::bytes(static_cast<std::size_t>(w), static_cast<std::size_t>(h), c.bits));
            graph::image_layout::write_header(buf.data(), static_cast<std::size_t>(w), static_cast<std::size_t>(h), c.bits);
            for (std::size_t k = graph::image_layout::kHeader; k < buf.size(); ++k) buf[k] = static_cast<std::uint8_t>(rng());
            const std::size_t row_bytes = graph::image_layout::row_bytes(static_cast<std::size_t>(w), c.bits);
            auto want = snapshot();
            for (int j = std::max(0, -y); j < h && y + j < 40; ++j)
                for (int i = std::max(0, -x); i < w && x + i < 160; ++i) {
                    auto& d = want[static_cast<std::size_t>((y + j) * 160 + x + i)];
                    d = combined(op, d, packed_pixel(buf.data() + 6 + static_cast<std::size_t>(j) * row_bytes, i, c.bits), c.colours);
                }
            graph::putimage(x, y, buf, op);
            ASSERT_EQ(want, snapshot()) << c.colours << " colours, " << c.bits << " bits" << (c.portable ? " (portable)" : "")
                                        << ", op " << op << ", " << w << "x" << h << " at " << x;
        };
        // Now and then clipped on the left, so that rows start at any
        // pixel of a byte.
        for (int round = 0; round < 300; ++round)
            check(round % 5, 1 + static_cast<int>(rng() % 130), 1 + static_cast<int>(rng() % 5),
                  static_cast<int>(rng() % 100) - 40, static_cast<int>(rng() % 35));
        // Widths a multiple of 32 (the page is 160 wide) at every offset
        // from a 32-byte boundary, and one that is not, for comparison.
        for (const int w : {64, 96, 100, 128})
            for (int x = 0; x < 32; ++x)
                for (int op = 0; op < 5; ++op) check(op, w, 3, x, static_cast<int>(rng() % 35));
        // Sprites 8 wide, which 16-colour images put whole by copy or xor
        // a short way: every height to 9 (four rows a step and the rows
        // left over), whole inside the page and across each of its edges.
        for (int h = 1; h <= 9; ++h)
            for (const int x : {-5, 0, 1, 77, 152, 155})
                for (int op = 0; op < 5; ++op) {
                    check(op, 8, h, x, static_cast<int>(rng() % 20));
                    check(op, 8, h, x, 40 - h + static_cast<int>(rng() % 4));
                    check(op, 8, h, x, -static_cast<int>(rng() % 4));
                }
    }
}

TEST_F(Raster, RoundTripsAtEveryDepthAndOpOverTheEdges) {
    // getimage of a rectangle partly off the page at odd widths (wider than
    // a piece, too), putimage of it clipped by a viewport at odd offsets:
    // each pixel combined with what was taken, off-page pixels as 0.
    std::mt19937 rng(5);
    for (const int colours : {2, 4, 16, 256}) {
        for (const bool portable : {false, true}) {
            graph::detail::use_portable_rows(portable);
            open(1100, 9, colours);
            for (int round = 0; round < 60; ++round) {
                randomise_page(rng);
                const auto taken_from = snapshot();
                const int w = 1 + 2 * static_cast<int>(rng() % (round < 50 ? 40 : 600));  // odd
                const int h = 1 + static_cast<int>(rng() % 12);
                const int l = static_cast<int>(rng() % 1200) - 100, t = static_cast<int>(rng() % 14) - 4;
                std::vector<std::uint8_t> buf(graph::imagesize(l, t, l + w - 1, t + h - 1));
                graph::getimage(l, t, l + w - 1, t + h - 1, buf);
                ASSERT_EQ(0, graph::graphresult());
                const auto source = [&](int i, int j) {
                    const int x = l + i, y = t + j;
                    return x < 0 || y < 0 || x >= 1100 || y >= 9 ? 0 : taken_from[static_cast<std::size_t>(y * 1100 + x)];
                };

                randomise_page(rng);
                const int vx = static_cast<int>(rng() % 7), vy = static_cast<int>(rng() % 3);
                const int vr = 1099 - static_cast<int>(rng() % 9), vb = 8 - static_cast<int>(rng() % 3);
                graph::setviewport(vx, vy, vr, vb, true);
                const int x = static_cast<int>(rng() % 1200) - 100, y = static_cast<int>(rng() % 14) - 4;
                const int op = round % 5;
                auto want = snapshot();
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i) {
                        const int px = vx + x + i, py = vy + y + j;
                        if (px < vx || px > vr || py < vy || py > vb) continue;
                        auto& d = want[static_cast<std::size_t>(py * 1100 + px)];
                        d = combined(op, d, source(i, j), colours);
                    }
                graph::putimage(x, y, buf, op);
                graph::setviewport(0, 0, 1099, 8, true);
                ASSERT_EQ(want, snapshot()) << colours << " colours" << (portable ? " (portable)" : "") << ", op " << op
                                            << ", " << w << "x" << h << " from " << l << "," << t << " to " << x << "," << y;
            }
        }
    }
}

TEST_F(Raster, BadImageBuffersAreRejectedWithoutDrawing) {
    graph::bar(0, 0, 11, 7);
    const auto before = snapshot();
    std::vector<std::uint8_t> small(graph::imagesize(0, 0, 3, 3) - 1, 0xAA);
    graph::getimage(0, 0, 3, 3, small);
    EXPECT_EQ(-11, graph::graphresult());
    EXPECT_EQ(std::vector<std::uint8_t>(small.size(), 0xAA), small);
    std::vector<std::uint8_t> no_depth = image(1, 1, 4, {0x30});
    const std::vector<std::uint8_t> bad[] = {
        {},                                   // no header
        {2, 0, 0},                            // half a header
        image(3, 2, 4, {1, 2, 3}),            // one byte short
        image(65535, 65535, 4, {1, 2, 3, 4}), // header far beyond its size
        image(1, 1, 0, {0x30}),               // no such depth
        image(1, 1, 3, {0x30}),
        image(1, 1, 16, {0x30, 0x30}),
    };
    for (const auto& b : bad) {
        graph::putimage(0, 0, b, 0);
        EXPECT_EQ(-11, graph::graphresult()) << b.size() << " bytes";
    }
    graph::putimage(0, 0, image(1, 1, 4, {0x30}), 5);  // no such operation
    EXPECT_EQ(-11, graph::graphresult());
    EXPECT_EQ(before, snapshot());
    graph::putimage(0, 0, image(2, 1, 4, {0x35, 0xFF}), 0);  // longer than it says: fine
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(5, px(1, 0));
}

TEST_F(Raster, XorImagePutTwiceRestoresThePage) {
    std::mt19937 rng(31);
    for (const int colours : {2, 4, 16, 256}) {
        open(80, 60, colours);
        randomise_page(rng);
        std::vector<std::uint8_t> buf(graph::imagesize(0, 0, 20, 12));
        graph::getimage(30, 20, 50, 32, buf);
        const auto before = snapshot();
        graph::setviewport(5, 4, 70, 50, true);
        for (int i = 0; i < 100; ++i) {
            const int x = static_cast<int>(rng() % 100) - 30, y = static_cast<int>(rng() % 80) - 20;
            graph::putimage(x, y, buf, 1);
            graph::putimage(x, y, buf, 1);
        }
        EXPECT_EQ(before, snapshot()) << colours << " colours";
    }
}

}  // namespace
}  // namespace rastertest
