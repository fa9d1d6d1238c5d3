// The terminal device's frame: the 1024 x 768 benchmark page with random
// figures turned into the bytes a terminal of 120 x 40 cells of 10 x 20
// pixels gets, as a sixel image and as coloured symbols. A frame must take
// less than the 33 ms a frame has at 30 frames a second.
#include "bench_setup.h"

#include "device/terminal/render.h"
#include "graph.h"
#include "testing.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;
namespace term = graph::detail::terminal;

void BM_TerminalFrame(benchmark::State& state, term::Protocol protocol) {
    open_frame();
    for (const Shape& s : random_shapes()) {
        graph::setfillstyle(1, 1 + s.a0 % 255);
        graph::fillellipse(s.x, s.y, s.rx, s.ry);
    }
    const graph::detail::RgbTable colours = *graph::detail::memory_frame()->rgb;
    const term::Picture picture{frame(), kWidth, kHeight, kWidth, &colours};
    const term::Layout layout = term::fit(kWidth, kHeight, 10000, 10000, {120, 40, 10, 20}, protocol);
    term::Renderer renderer(protocol, term::CellColours::Direct);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = renderer.render(picture, layout);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<long>(bytes));
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_TerminalFrame, sixel, term::Protocol::Sixel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TerminalFrame, symbols, term::Protocol::Symbols)->Unit(benchmark::kMillisecond);

}  // namespace
