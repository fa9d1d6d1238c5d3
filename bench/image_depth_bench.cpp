// Images packed at the depth of a 16-colour mode (4 bits a pixel) beside
// the same puts in 256 colours (one byte a pixel, BM_PutImageCopy and
// friends in raster_bench.cpp): a 256 x 256 image at the same places of a
// 1024 x 768 page. items_per_second counts pixels.
#include "bench_setup.h"

#include "testing.h"
#include "graph.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace bench;

void open_sixteen_colours() { graph::detail::open_test_mode(kWidth, kHeight, 16); }

void put_packed_bench(benchmark::State& state, int op) {
    open_sixteen_colours();
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) graph::putpixel(x, y, (x ^ y) & 15);
    std::vector<std::uint8_t> image(graph::imagesize(0, 0, kImageSide - 1, kImageSide - 1));
    graph::getimage(0, 0, kImageSide - 1, kImageSide - 1, image);
    const std::vector<Place> at = image_places(kPutPlaces);
    std::size_t i = 0;
    for (auto _ : state) {
        const Place& p = at[i++ & 255];
        graph::putimage(p.x, p.y, image, op);
    }
    state.SetItemsProcessed(state.iterations() * kImageSide * kImageSide);
}
void BM_PutImage16Copy(benchmark::State& state) { put_packed_bench(state, 0); }
void BM_PutImage16Xor(benchmark::State& state) { put_packed_bench(state, 1); }
BENCHMARK(BM_PutImage16Copy);
BENCHMARK(BM_PutImage16Xor);

void BM_GetImage16(benchmark::State& state) {
    open_sixteen_colours();
    std::vector<std::uint8_t> image(graph::imagesize(0, 0, kImageSide - 1, kImageSide - 1));
    const std::vector<Place> at = image_places(43);
    std::size_t i = 0;
    for (auto _ : state) {
        const Place& p = at[i++ & 255];
        graph::getimage(p.x, p.y, p.x + kImageSide - 1, p.y + kImageSide - 1, image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kImageSide * kImageSide);
}
BENCHMARK(BM_GetImage16);

// A sprite of odd width at odd places, put as a moving sprite is (xor):
// short rows, each ending inside a byte of the image.
void BM_PutImage16OddSprite(benchmark::State& state) {
    open_sixteen_colours();
    std::vector<std::uint8_t> image(graph::imagesize(0, 0, 42, 23));
    graph::getimage(0, 0, 42, 23, image);
    const std::vector<Place> at = image_places(kPutPlaces);
    std::size_t i = 0;
    for (auto _ : state) {
        const Place& p = at[i++ & 255];
        graph::putimage(p.x | 1, p.y, image, 1);
    }
    state.SetItemsProcessed(state.iterations() * 43 * 24);
}
BENCHMARK(BM_PutImage16OddSprite);

}  // namespace
