// True-colour pages (32-bit pixels, as initwindow opens them): fills and
// lines through the library beside plain 32-bit loops on the same page.
#include "bench_setup.h"

#include "graph.h"
#include "state/context.h"
#include "testing/testing.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {
namespace {

void open_frame32() { graph::detail::open_test_true_colour(kWidth, kHeight, 2); }
std::uint32_t* frame32() { return graph::detail::context().pages.active_words(); }

// A plain loop of 32-bit stores over the whole page.
void BM_LimitFill32(benchmark::State& state) {
    open_frame32();
    std::uint32_t* const px = frame32();
    std::uint32_t c = 0;
    for (auto _ : state) {
        ++c;
        for (std::size_t i = 0; i < kFrame; ++i) px[i] = c;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_LimitFill32);

void fill_bench32(benchmark::State& state, int pattern) {
    open_frame32();
    int c = 0;
    for (auto _ : state) {
        graph::setfillstyle(pattern, graph::kRgbFlag | (++c & 0xFFFFFF));
        graph::bar(0, 0, kWidth - 1, kHeight - 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
void BM_Bar32SolidFull(benchmark::State& state) { fill_bench32(state, 1); }
void BM_Bar32PatternFull(benchmark::State& state) { fill_bench32(state, 8); }
BENCHMARK(BM_Bar32SolidFull);
BENCHMARK(BM_Bar32PatternFull);

void BM_ClearDevice32(benchmark::State& state) {
    open_frame32();
    int c = 0;
    for (auto _ : state) {
        graph::setbkcolor(graph::kRgbFlag | (++c & 0xFFFFFF));
        graph::cleardevice();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_ClearDevice32);

// BM_LimitBresenham's loop storing 32-bit pixels, or (Xor) combining them
// with the page's: a 32-bit page is four times the 8-bit one's memory, so
// reading it costs cache misses a line that only stores does not have.
template <bool Xor>
void limit_bresenham32(benchmark::State& state) {
    open_frame32();
    std::uint32_t* const buf = frame32();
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
            if (Xor) buf[static_cast<std::size_t>(y) * kWidth + x] ^= 0xFF8000;
            else buf[static_cast<std::size_t>(y) * kWidth + x] = 0xFF8000;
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
void BM_LimitBresenham32(benchmark::State& state) { limit_bresenham32<false>(state); }
void BM_LimitBresenham32Xor(benchmark::State& state) { limit_bresenham32<true>(state); }
BENCHMARK(BM_LimitBresenham32);
BENCHMARK(BM_LimitBresenham32Xor);

void line_bench32(benchmark::State& state, bool xor_mode) {
    open_frame32();
    graph::setcolor(graph::kRgbFlag | 0x0080FF);
    graph::setwritemode(xor_mode ? 1 : 0);
    const auto& lines = random_lines();
    long pixels = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const LineSeg& l = lines[i++ & (lines.size() - 1)];
        graph::line(l.x1, l.y1, l.x2, l.y2);
        pixels += line_pixels(l);
    }
    state.SetItemsProcessed(pixels);
}
void BM_Line32(benchmark::State& state) { line_bench32(state, false); }
void BM_Line32Xor(benchmark::State& state) { line_bench32(state, true); }
BENCHMARK(BM_Line32);
BENCHMARK(BM_Line32Xor);

}  // namespace
}  // namespace bench
