// The driver information module: KALEIDO reads a header text to its 0x1A
// however long it is, so a huge file without one must still end quickly.
#include "driverinfo.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A gigabyte of zeros without the end byte, sparse so it costs no disk.
void BM_HeaderTextGiB(benchmark::State& state) {
    char name[] = "/tmp/header-bench-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0 || ::ftruncate(fd, 1l << 30) != 0) {
        state.SkipWithError("cannot make the file");
        return;
    }
    ::close(fd);
    std::string text;
    // Once untimed: the first read of a sparse file fills the page cache,
    // which is the system's cost, not the reader's.
    driverinfo::ReadHeaderText(driverinfo::kKaleido, name, text);
    for (auto _ : state) {
        if (driverinfo::ReadHeaderText(driverinfo::kKaleido, name, text) != 100)
            state.SkipWithError("the read did not end with 100");
        benchmark::DoNotOptimize(text);
    }
    ::unlink(name);
    state.SetBytesProcessed(state.iterations() * (1l << 30));
}
BENCHMARK(BM_HeaderTextGiB)->Unit(benchmark::kMillisecond);

}  // namespace
