// pixman's solid fill of an 8-bit image, the peer of BM_BarSolidFull and
// BM_ClearDevice: the same frame size, a new colour each pass.
#include "bench_setup.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

namespace {

using namespace bench;

void BM_PeerPixmanFill(benchmark::State& state) {
    // pixman counts strides in 32-bit words and wants its rows on them.
    static_assert(kWidth % 4 == 0);
    std::vector<std::uint32_t> bits(kFrame / 4);
    int c = 0;
    for (auto _ : state) {
        if (!pixman_fill(bits.data(), kWidth / 4, 8, 0, 0, kWidth, kHeight, static_cast<std::uint32_t>(1 + (++c & 7)))) {
            state.SkipWithError("pixman_fill refused the 8-bit frame");
            return;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_PeerPixmanFill);

}  // namespace
