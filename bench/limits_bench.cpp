// Reference loops: what the hardware does with the plainest code, so the
// library's figures can be read as ratios within one run.
#include "bench_setup.h"

#include "state/context.h"
#include "testing.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace bench;

// On the page the library's fills write, so that where a process's memory
// lands (which moves such figures by a tenth or more) is the same for both.
void BM_LimitMemset(benchmark::State& state) {
    open_frame();
    std::uint8_t* const buf = frame();
    int c = 0;
    for (auto _ : state) {
        std::memset(buf, ++c & 255, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_LimitMemset);

// From one of the library's pages to another, as the image benchmarks
// copy onto a page. Page memory starts on a boundary of the system's pages,
// so source and destination share their offset within a page: memcpy
// between buffers at different offsets ran at three quarters of the speed
// here, and which of the two a heap gave a process decided its figure.
void BM_LimitMemcpy(benchmark::State& state) {
    graph::detail::open_test_mode(kWidth, kHeight, 256, 2);
    graph::detail::PageStore& pages = graph::detail::context().pages;
    pages.set_active(1);
    std::uint8_t* const src = pages.active_pixels();
    std::memset(src, 7, kFrame);
    pages.set_active(0);
    std::uint8_t* const dst = pages.active_pixels();
    for (auto _ : state) {
        std::memcpy(dst, src, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_LimitMemcpy);

// Exclusive-or of a 256 x 256 image onto the page at BM_PutImageXor's
// places, one plain loop over each row: what the access pattern itself
// costs, beside memcpy's sequential one.
void BM_LimitXorRows(benchmark::State& state) {
    open_frame();
    std::uint8_t* const page = frame();
    std::vector<std::uint8_t> image(256 * 256);
    for (std::size_t k = 0; k < image.size(); ++k) image[k] = static_cast<std::uint8_t>((k ^ (k >> 8)) & 255);
    const std::vector<Place> at = image_places(kPutPlaces);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto [x, y] = at[i++ & 255];
        std::uint8_t* d = page + static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
        const std::uint8_t* s = image.data();
        for (int r = 0; r < 256; ++r, d += kWidth, s += 256)
            for (int c = 0; c < 256; ++c) d[c] ^= s[c];
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_LimitXorRows);

void BM_LimitBresenham(benchmark::State& state) {
    std::vector<std::uint8_t> buf(kFrame);
    const auto& lines = random_lines();
    long pixels = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const LineSeg& l = lines[i++ & (lines.size() - 1)];
        int x = l.x1, y = l.y1;
        int dx = std::abs(l.x2 - l.x1), dy = -std::abs(l.y2 - l.y1);
        int sx = l.x1 < l.x2 ? 1 : -1, sy = l.y1 < l.y2 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            buf[static_cast<std::size_t>(y) * kWidth + x] = 15;
            if (x == l.x2 && y == l.y2) break;
            int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x += sx; }
            if (e2 <= dx) { err += dx; y += sy; }
        }
        pixels += line_pixels(l);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_LimitBresenham);

// A plain scanline flood fill with an unbounded stack of seeds.
long span_fill(std::uint8_t* px, int sx, int sy, std::uint8_t border, std::uint8_t fill) {
    std::vector<std::pair<int, int>> stack;
    stack.reserve(1 << 16);
    stack.push_back({sx, sy});
    long filled = 0;
    auto at = [&](int x, int y) -> std::uint8_t& { return px[static_cast<std::size_t>(y) * kWidth + x]; };
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        if (at(x, y) == border || at(x, y) == fill) continue;
        int l = x, r = x;
        while (l > 0 && at(l - 1, y) != border && at(l - 1, y) != fill) --l;
        while (r < kWidth - 1 && at(r + 1, y) != border && at(r + 1, y) != fill) ++r;
        std::memset(&at(l, y), fill, static_cast<std::size_t>(r - l + 1));
        filled += r - l + 1;
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= kHeight) continue;
            bool in = false;
            for (int i = l; i <= r; ++i) {
                bool open = at(i, ny) != border && at(i, ny) != fill;
                if (open && !in) stack.push_back({i, ny});
                in = open;
            }
        }
    }
    return filled;
}

void span_fill_bench(benchmark::State& state, bool maze) {
    open_frame();
    const Seed seed = draw_flood_figure(maze);
    std::vector<std::uint8_t> buf(frame(), frame() + kFrame);
    long pixels = 0;
    int c = 0;
    for (auto _ : state) pixels += span_fill(buf.data(), seed.x, seed.y, kWall, static_cast<std::uint8_t>(1 + (++c & 1)));
    state.SetItemsProcessed(pixels);
}
// BM_LimitSpanFill/Empty is the reference of BM_FloodFillEmpty,
// BM_LimitSpanFill/Maze that of BM_FloodFillMaze: the same figure and seed.
void BM_LimitSpanFill(benchmark::State& state, bool maze) { span_fill_bench(state, maze); }
BENCHMARK_CAPTURE(BM_LimitSpanFill, Empty, false);
BENCHMARK_CAPTURE(BM_LimitSpanFill, Maze, true);

void BM_LimitPaletteLookup(benchmark::State& state) {
    std::vector<std::uint8_t> src(kFrame);
    for (std::size_t i = 0; i < kFrame; ++i) src[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<std::uint32_t> dst(kFrame), lut(256);
    for (int i = 0; i < 256; ++i) lut[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010101);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kFrame; ++i) dst[i] = lut[src[i]];
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_LimitPaletteLookup);

// Reference of BM_PresentScaled: the plainest scaling, every output pixel
// taken from the nearest source pixel (which shows some rows and columns
// once more than others), the same sizes and pixels written. The source
// column of each output column is looked up, not divided out each time.
void BM_LimitScaleNearest(benchmark::State& state) {
    constexpr int w = 640, h = 480;
    const int ow = static_cast<int>(state.range(0)), oh = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> src(static_cast<std::size_t>(w) * h), out(static_cast<std::size_t>(ow) * static_cast<std::size_t>(oh));
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x9E3779u);
    std::vector<int> column(static_cast<std::size_t>(ow));
    for (int x = 0; x < ow; ++x) column[static_cast<std::size_t>(x)] = x * w / ow;
    for (auto _ : state) {
        std::uint32_t* d = out.data();
        for (int y = 0; y < oh; ++y) {
            const std::uint32_t* row = src.data() + static_cast<std::size_t>(y * h / oh) * w;
            for (int x = 0; x < ow; ++x) *d++ = row[column[static_cast<std::size_t>(x)]];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(out.size()));
}
BENCHMARK(BM_LimitScaleNearest)->Args({1920, 1440})->Args({1600, 1200});

}  // namespace
