// The devices: converting a frame for the screen, printing a sheet, and
// drawing with a window open. (Filled in as the devices land.)
#include "bench_setup.h"

#include <benchmark/benchmark.h>
