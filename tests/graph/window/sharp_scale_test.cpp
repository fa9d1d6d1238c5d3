// The sharp scaling on the processor: whole factors stay exact, rows stay
// even at any other factor, and only neighbouring pixels are ever mixed.
#include "device/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace graph::detail {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

std::vector<std::uint32_t> scaled(const std::vector<std::uint32_t>& src, int w, int h, int ow, int oh) {
    SharpScaler s;
    s.set_sizes(w, h, ow, oh);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(ow) * static_cast<std::size_t>(oh) + 1, 0xDEADBEEFu);
    s.scale(src.data(), out.data());
    EXPECT_EQ(0xDEADBEEFu, out.back()) << "written past the end";
    out.pop_back();
    return out;
}

TEST(SharpScale, PrescaleFactorIsTheNextWholeMultipleWithinTheLimit) {
    struct { int source, out, limit, want; } cases[] = {
        {720, 720, 0, 1}, {348, 540, 0, 2}, {640, 1920, 0, 3}, {640, 1921, 0, 4},
        {640, 100, 0, 1},      // smaller than the source: no enlargement
        {640, 5000, 8192, 8},  // 5120 is within the limit
        {640, 9000, 8192, 12}, // 15 would be 9600: the limit allows 12
        {9000, 9500, 8192, 1}, // never below 1
        {0, 10, 0, 10},        // an empty side counts as one pixel
    };
    for (auto c : cases) EXPECT_EQ(c.want, prescale_factor(c.source, c.out, c.limit)) << c.source << " to " << c.out;
}

TEST(SharpScale, MixWeighsTheSecondColourOutOf256) {
    EXPECT_EQ(0xFF102030u, mix(0xFF102030u, 0xFFF0E0D0u, 0));
    EXPECT_EQ(0xFFF0E0D0u, mix(0xFF102030u, 0xFFF0E0D0u, 256));
    EXPECT_EQ(0xFF808080u, mix(kBlack, kWhite, 128));
    EXPECT_EQ(0xFF404040u, mix(kBlack, kWhite, 64));
}

TEST(SharpScale, WholeFactorsAndTheSameSizeAreExact) {
    const int w = 7, h = 5;
    std::vector<std::uint32_t> src(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x030507u);
    struct { int kx, ky; } factors[] = {{1, 1}, {3, 3}, {1, 2}, {4, 1}};
    for (auto f : factors) {
        const auto out = scaled(src, w, h, w * f.kx, h * f.ky);
        for (int y = 0; y < h * f.ky; ++y)
            for (int x = 0; x < w * f.kx; ++x)
                ASSERT_EQ(src[static_cast<std::size_t>(y / f.ky * w + x / f.kx)],
                          out[static_cast<std::size_t>(y * w * f.kx + x)])
                    << f.kx << "x" << f.ky << " at " << x << "," << y;
    }
}

// How much of each lit row of a striped picture (lit rows between dark
// ones) the output shows, in output rows: the share of light in the output
// rows whose centres lie within half a row of it.
std::vector<double> row_shares(const std::vector<std::uint32_t>& out, int ow, int h, int oh) {
    std::vector<double> shares;
    for (int y = 2; y + 2 < h; y += 2) {
        double share = 0;
        for (int o = 0; o < oh; ++o) {
            const double s = (o + 0.5) * h / oh;
            if (s >= y - 0.5 && s < y + 1.5) share += (out[static_cast<std::size_t>(o * ow)] & 0xFF) / 255.0;
        }
        shares.push_back(share);
    }
    return shares;
}

TEST(SharpScale, RowsStayEvenAtAFactorThatIsNotWhole) {
    // The monochrome 720 x 348 mode shown 4:3: 540 rows for 348, 1.55 each.
    struct { int h, oh; } cases[] = {{348, 540}, {200, 240}, {480, 1000}, {350, 452}};
    for (auto c : cases) {
        const int w = 3;
        std::vector<std::uint32_t> src(static_cast<std::size_t>(w * c.h), kBlack);
        for (int y = 0; y < c.h; y += 2) std::fill_n(src.begin() + y * w, w, kWhite);
        const auto out = scaled(src, w, c.h, w, c.oh);
        const auto shares = row_shares(out, w, c.h, c.oh);
        const double each = static_cast<double>(c.oh) / c.h;
        const auto [lo, hi] = std::minmax_element(shares.begin(), shares.end());
        // Nearest sampling gives some rows one output row and others two.
        EXPECT_LT(*hi / *lo, 1.5) << c.h << " to " << c.oh;
        EXPECT_NEAR(each, *lo, each * 0.25) << c.h << " to " << c.oh;
        EXPECT_NEAR(each, *hi, each * 0.25) << c.h << " to " << c.oh;
    }
}

TEST(SharpScale, OnlyNeighboursAreMixed) {
    struct { int source, out; } cases[] = {{348, 540}, {640, 1366}, {640, 100}, {5, 3}, {1, 9}, {3, 1}};
    for (auto c : cases) {
        const auto taps = scale_taps(c.source, c.out, prescale_factor(c.source, c.out));
        ASSERT_EQ(static_cast<std::size_t>(c.out), taps.size());
        int last = 0;
        for (const ScaleTap& t : taps) {
            ASSERT_GE(t.first, 0);
            ASSERT_LT(t.second, c.source);
            ASSERT_TRUE(t.second == t.first || t.second == t.first + 1) << c.source << " to " << c.out;
            ASSERT_GE(t.weight, 0);
            ASSERT_LT(t.weight, 256);
            ASSERT_GE(t.first, last) << "taps go forwards";
            last = t.first;
        }
        if (c.out >= c.source) {
            EXPECT_EQ(0, taps.front().first);
            EXPECT_EQ(c.source - 1, taps.back().first + (taps.back().weight > 0));
        }
    }
    // Two colours mix to shades between them and nothing else.
    std::vector<std::uint32_t> src = {0xFF0000FFu, 0xFFFF0000u, 0xFF0000FFu, 0xFFFF0000u};
    for (std::uint32_t p : scaled(src, 2, 2, 5, 3)) {
        EXPECT_EQ(0u, p & 0x00FF00u);
        EXPECT_NEAR(255, static_cast<int>(((p >> 16) & 0xFF) + (p & 0xFF)), 1) << std::hex << p;
    }
}

}  // namespace
}  // namespace graph::detail
