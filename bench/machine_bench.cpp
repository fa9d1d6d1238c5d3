// Mode 0x13's video memory against a page: a frame written whole (as a
// plasma or a fire writes it), taken in at a sync point and turned into the
// screen's colours. On video memory the sync point also finds out that the
// program wrote there; the page is told by the drawing call.
#include "state/context.h"
#include "device/present.h"
#include "testing.h"

#include "console.h"
#include "../include/dos.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr std::size_t kPixels = 320 * 200;

void write_frame(std::uint8_t* px, std::uint8_t shift) {
    for (std::size_t i = 0; i < kPixels; ++i) px[i] = static_cast<std::uint8_t>(i * 7 + shift);
}

void present(benchmark::State& state, std::uint8_t* px) {
    std::vector<std::uint32_t> lut(256), out(kPixels);
    graph::detail::build_lut(graph::detail::context().colours.rgb(), lut.data());
    std::uint8_t shift = 0;
    for (auto _ : state) {
        write_frame(px, ++shift);
        if (px != dosgraph_video_a000) graph::detail::context().pixels_changed();
        console::delay(0);  // the sync point
        graph::detail::convert_frame(px, kPixels, lut.data(), out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kPixels));
}

void BM_PresentFrameVideoMemory(benchmark::State& state) {
    // Mode 0x13's page on the memory device whatever the environment says:
    // a test mode of its geometry over the same video memory.
    graph::detail::test_modes_on_video_memory(true);
    graph::detail::open_test_mode(320, 200, 256);
    graph::detail::test_modes_on_video_memory(false);
    if (graph::detail::context().pages.pixels(0) != dosgraph_video_a000) {
        state.SkipWithError("the page is not video memory");
        return;
    }
    present(state, dosgraph_video_a000);
    graph::closegraph();
}
BENCHMARK(BM_PresentFrameVideoMemory);

void BM_PresentFramePage(benchmark::State& state) {
    graph::detail::open_test_mode(320, 200, 256);
    present(state, graph::detail::context().pages.active_pixels());
    graph::closegraph();
}
BENCHMARK(BM_PresentFramePage);

}  // namespace
