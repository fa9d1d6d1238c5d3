// SDL2 on an 8-bit surface: SDL_FillRect, the peer of BM_BarSolidFull and
// BM_ClearDevice, and the software renderer's lines, the peer of BM_Line
// (the same lines, counted the same way).
#include "bench_setup.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace bench;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
using Renderer = std::unique_ptr<SDL_Renderer, RendererFree>;

Surface frame_surface() {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 8, SDL_PIXELFORMAT_INDEX8));
}

void BM_PeerSdlFillRect(benchmark::State& state) {
    Surface surface = frame_surface();
    if (!surface) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    int c = 0;
    for (auto _ : state) {
        SDL_FillRect(surface.get(), nullptr, static_cast<Uint32>(1 + (++c & 7)));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_PeerSdlFillRect);

void BM_PeerSdlLines(benchmark::State& state) {
    Surface surface = frame_surface();
    if (!surface) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // The renderer takes its draw colour in RGB and looks it up in the
    // surface's palette; a palette of greys with white at 15 makes the
    // lines write 15, as BM_Line's do, and stops the search early.
    SDL_Color greys[256];
    for (int i = 0; i < 256; ++i) {
        Uint8 v = static_cast<Uint8>(i == 15 ? 255 : i < 15 ? i * 16 : i - 16);
        greys[i] = {v, v, v, 255};
    }
    SDL_SetPaletteColors(surface->format->palette, greys, 0, 256);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetRenderDrawColor(renderer.get(), 255, 255, 255, 255);
    const auto& lines = random_lines();
    long pixels = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const LineSeg& l = lines[i++ & (lines.size() - 1)];
        SDL_RenderDrawLine(renderer.get(), l.x1, l.y1, l.x2, l.y2);
        // The renderer may queue its commands; each line is drawn here.
        SDL_RenderFlush(renderer.get());
        pixels += line_pixels(l);
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_PeerSdlLines);

}  // namespace
