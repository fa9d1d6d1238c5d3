// The devices: converting a frame for the screen, printing a sheet, and
// drawing with a window open.
#include "bench_setup.h"

#include "state/context.h"
#include "device/png_sheet.h"
#include "device/present.h"
#include "device/sharp_scale.h"
#include "testing.h"
#include "graph.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace bench;

void BM_PresentFrame(benchmark::State& state) {
    open_frame();
    std::uint8_t* px = frame();
    for (std::size_t i = 0; i < kFrame; ++i) px[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<std::uint32_t> lut(256), out(kFrame);
    graph::detail::build_lut(graph::detail::context().colours.rgb(), lut.data());
    for (auto _ : state) {
        graph::detail::convert_frame(px, kFrame, lut.data(), out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_PresentFrame);

// The window's sharp scaling where the processor does it (renderers without
// render targets): 640 x 480 colours to the output size, pixels written.
void BM_PresentScaled(benchmark::State& state) {
    constexpr int w = 640, h = 480;
    const int ow = static_cast<int>(state.range(0)), oh = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> src(static_cast<std::size_t>(w) * h), out(static_cast<std::size_t>(ow) * static_cast<std::size_t>(oh));
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x9E3779u);
    graph::detail::SharpScaler scaler;
    scaler.set_sizes(w, h, ow, oh);
    for (auto _ : state) {
        scaler.scale(src.data(), out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(out.size()));
}
// A whole factor (3), and 2.5, where every other row and column is mixed.
BENCHMARK(BM_PresentScaled)->Args({1920, 1440})->Args({1600, 1200});

// A sheet with a typical page on it: a frame, text-like rows and shapes;
// width, height and colours as the printer's modes have them.
void BM_PrintSheet(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int colours = static_cast<int>(state.range(2));
    draw_typical_sheet(w, h, colours);
    const int dpi = w > 2000 ? 300 : 150;
    graph::detail::Sheet sheet{graph::detail::context().pages.active_pixels(), w, h, colours,
                               graph::detail::context().colours.rgb(), dpi, dpi};
    for (auto _ : state) {
        std::FILE* out = std::fopen("/dev/null", "wb");
        std::string err = graph::detail::write_png_sheet(out, sheet);
        std::fclose(out);
        if (!err.empty()) state.SkipWithError(err.c_str());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
// A4 at 150 dpi in 16 colours, and the largest: A4 at 300 dpi in 2.
BENCHMARK(BM_PrintSheet)->Args({1754, 1240, 16})->Args({3508, 2480, 2})->Unit(benchmark::kMillisecond);

int detect_window_mode() { return 5; }  // WIN256: 1024 x 768

void BM_FillEllipseWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run to measure drawing with a window open");
        return;
    }
    graph::installuserdriver("WIN256", detect_window_mode);
    int driver = 0, mode = 0;
    graph::initgraph(driver, mode, DRIVERS_DIR);
    if (driver < 0) {
        state.SkipWithError("the window did not open");
        return;
    }
    graph::setcolor(15);
    graph::setfillstyle(1, 9);
    const auto& shapes = random_shapes();
    std::vector<long> counts;
    for (const Shape& s : shapes) counts.push_back(count_pixels([&] { graph::fillellipse(s.x, s.y, s.rx, s.ry); }));
    // The window comes up and shows its first frame on the presenter's
    // thread and in the display server: let that pass before timing, so
    // what is measured is drawing with the window open, not opening it
    // (at 0.2 s a run, opening took up to a third of some runs). Drawing
    // meanwhile rather than sleeping: after a pause, drawing on a virtual
    // machine ran at half speed for up to half a second, the reference
    // beside this one never pauses, and this one opens a window for every
    // run.
    const auto draw = [&](std::size_t k) { graph::fillellipse(shapes[k].x, shapes[k].y, shapes[k].rx, shapes[k].ry); };
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
         std::chrono::steady_clock::now() < until;)
        for (std::size_t k = 0; k < 64; ++k) draw(k);
    long pixels = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        std::size_t k = i++ & 63;
        draw(k);
        pixels += counts[k];
    }
    state.SetItemsProcessed(pixels);
    graph::closegraph();
}
BENCHMARK(BM_FillEllipseWindow);

}  // namespace
