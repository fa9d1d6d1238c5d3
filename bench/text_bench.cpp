// Text output; items_per_second counts characters drawn.
#include "bench_setup.h"

#include "graph.h"
#include "stroked_fonts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace bench;

const std::string kLine = "The quick brown fox jumps over the lazy dog 0123456789";

// Shared body of both benchmarks; font 1 is registered before settextstyle selects it, and all
// setup stays outside the timed loop.
void text_bench(benchmark::State& state, int font, int size) {
    open_frame();
    if (font == 1) graph::registerfarbgifont(fonts::triplex());
    graph::settextstyle(font, 0, size);
    graph::settextjustify(0, 2);
    graph::setcolor(15);
    // Measured after settextstyle, because the height depends on the font and size chosen there.
    const int step = graph::textheight("M") + 2;
    int y = 0;
    for (auto _ : state) {
        graph::outtextxy(0, y, kLine);
        y += step;
        // Starts again at the top once the next line would reach the bottom edge.
        if (y + step >= kHeight) y = 0;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kLine.size()));
}
void BM_OutTextBitmap(benchmark::State& state) { text_bench(state, 0, 1); }
void BM_OutTextStroked(benchmark::State& state) { text_bench(state, 1, 4); }
BENCHMARK(BM_OutTextBitmap);
BENCHMARK(BM_OutTextStroked);

}  // namespace
