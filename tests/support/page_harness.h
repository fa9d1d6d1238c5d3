// Runs demonstration pages in the test process on the memory driver, with a
// fixed random seed, keys fed through the console's queue, and the trace of
// the graphics calls captured for comparison; the frame the memory device was
// last shown can be read back.
#pragma once

#include "device/device.h"
#include "kaleido.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pagetest {

// The program's own generator on a state of the test's, to know what a page
// will draw (its formula is pinned by hand in tests/demo/startup_test.cpp).
struct Rng {
    std::uint32_t state;
    std::uint16_t operator()(std::uint16_t n) { return NextRandom(state, n); }
};

struct Options {
    int mode = 1;                 // a mode of MEMORY.BGI (1: 640 x 480, 16 colours)
    std::uint32_t seed = 12345;   // RandSeed after start-up
    // Fed into the console's queue, one code per byte. A test that lets the
    // page poll an empty queue ends the process ("No keyboard", exit 1),
    // as the program would with no keyboard at all.
    std::string keys;
    bool printer_mode = false;    // PrinterMode as the page should see it
    // Keys that come later, as a person's would during an animation: once
    // the trace since Start holds `count` lines beginning with `prefix`, the
    // next keyboard poll (a key test, a key wait or a pause) finds `keys`
    // queued after whatever is left of `keys` above.
    struct LateKeys {
        std::string prefix;
        int count = 0;
        std::string keys;
    } late_keys;
    std::string driver = "MEMORY";  // a driver file's name without ".BGI"
    std::string driver_dir;         // its directory, with its "/"; empty: the built drivers
};

// Starts graphics on MEMORY.BGI as start-up does (program-wide state filled:
// MaxColor, MaxX, MaxY, LastPage, ColorTable, palette, write mode), tracing
// to a fresh file, then sets RandSeed and queues the keys.
void Start(const Options& options);
// Forgets the trace lines written so far.
void Mark();
// The trace lines written since Start or the last Mark, without line ends.
std::vector<std::string> Trace();
// The frame the memory device was last shown: the visual page and the
// colours it is shown in. Null while graphics is closed.
const graph::detail::Frame* Shown();
// Closes graphics and stops tracing.
void Stop();

}  // namespace pagetest
