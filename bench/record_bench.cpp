// Recording a run: one typical changed 640 x 480, 16-colour frame written to
// the GIF (the picture taken, compared, its changed rectangle encoded).
#include "state/context.h"
#include "record/gif_recorder.h"
#include "graph.h"
#include "testing.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using graph::detail::GifRecorder;
using graph::detail::RecordClock;

constexpr int kW = 640, kH = 480;

// A page as the demonstration draws them: a frame, filled figures in
// several patterns, rows of text.
std::vector<std::uint8_t> draw_page(unsigned seed) {
    graph::detail::open_test_mode(kW, kH, 16);
    std::mt19937 rng(seed);
    graph::setcolor(15);
    graph::rectangle(0, 10, kW - 1, kH - 11);
    for (int i = 0; i < 24; ++i) {
        graph::setfillstyle(1 + static_cast<int>(rng() % 11), 1 + static_cast<int>(rng() % 15));
        graph::fillellipse(static_cast<int>(rng() % kW), static_cast<int>(rng() % kH), 10 + static_cast<int>(rng() % 80),
                           10 + static_cast<int>(rng() % 60));
    }
    for (int y = 20; y < kH - 20; y += 40) graph::outtextxy(20, y, "The quick brown fox jumps over the lazy dog");
    const std::uint8_t* px = graph::detail::context().pages.active_pixels();
    return {px, px + static_cast<std::size_t>(kW) * kH};
}

void BM_RecordFrame(benchmark::State& state) {
    const std::vector<std::uint8_t> pages[2] = {draw_page(1), draw_page(2)};
    const graph::detail::RgbTable rgb = graph::detail::context().colours.rgb();
    std::string dir = (std::filesystem::temp_directory_path() / "record-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = dir + "/bench.gif";
    GifRecorder rec;
    auto t = RecordClock::now();
    long n = 0;
    for (auto _ : state) {
        // A recording of a few hundred frames at a time keeps the disk out of it.
        if (n % 200 == 0) {
            state.PauseTiming();
            rec.start(path);
            state.ResumeTiming();
        }
        t += std::chrono::milliseconds(100);
        const std::uint8_t* px = pages[n % 2].data();
        if (!rec.frame({{px, kW, kH, kW, 16, 0, &rgb}, t})) {
            state.SkipWithError(rec.error().c_str());
            break;
        }
        ++n;
    }
    rec.abandon();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_RecordFrame)->Unit(benchmark::kMillisecond);

// Reference of BM_RecordFrame: the plainest animated GIF, every frame the
// whole picture with the one global colour table, the same pages written
// into a file the same way (a new file every 200 frames).
void BM_LimitGifFrame(benchmark::State& state) {
    const std::vector<std::uint8_t> pages[2] = {draw_page(1), draw_page(2)};
    const graph::detail::RgbTable& rgb = graph::detail::context().colours.rgb();
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = {rgb[static_cast<std::size_t>(i)][0], rgb[static_cast<std::size_t>(i)][1], rgb[static_cast<std::size_t>(i)][2]};
    ColorMapObject* map = GifMakeMapObject(16, colours);
    std::string dir = (std::filesystem::temp_directory_path() / "record-bench-XXXXXX").string();
    if (!map || !::mkdtemp(dir.data())) {
        GifFreeMapObject(map);
        state.SkipWithError("no colour map or temporary folder");
        return;
    }
    const std::string path = dir + "/plain.gif";
    GifFileType* gif = nullptr;
    const auto close = [&] {
        if (gif) EGifCloseFile(gif, nullptr);
        gif = nullptr;
    };
    long n = 0;
    for (auto _ : state) {
        if (n % 200 == 0) {
            state.PauseTiming();
            close();
            int err = 0;
            gif = EGifOpenFileName(path.c_str(), false, &err);
            if (gif) EGifSetGifVersion(gif, true);
            if (!gif || EGifPutScreenDesc(gif, kW, kH, 4, 0, map) != GIF_OK) {
                state.SkipWithError("cannot start the GIF");
                break;
            }
            state.ResumeTiming();
        }
        // Ten centiseconds a frame, as the recording's frames above.
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 10, NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
                  EGifPutImageDesc(gif, 0, 0, kW, kH, false, nullptr) == GIF_OK;
        auto* px = const_cast<GifPixelType*>(pages[n % 2].data());
        for (int y = 0; ok && y < kH; ++y) ok = EGifPutLine(gif, px + static_cast<std::size_t>(y) * kW, kW) == GIF_OK;
        if (!ok) {
            state.SkipWithError("cannot write a frame");
            break;
        }
        ++n;
    }
    close();
    GifFreeMapObject(map);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_LimitGifFrame)->Unit(benchmark::kMillisecond);

}  // namespace
