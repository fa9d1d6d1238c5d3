// Running one page under the harness: options for a start, keys that arrive
// at given keyboard polls, and a page run split into its frame and body with
// the key that ends an animation sent once the generator reaches a state.
#pragma once

#include "console.h"
#include "page_harness.h"
#include "page_trace.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pagetest {

// Start options for a mode, keys queued at once and a seed.
Options Opts(int mode, std::string keys = {}, std::uint32_t seed = 12345);

// Keys that arrive while the page runs: the console calls the window hook on
// every poll, and each key goes into the queue on its poll (poll, key).
void KeysAtPolls(std::vector<std::pair<int, int>> schedule, console::WindowHooks hooks = {});
// How many polls the hook of KeysAtPolls has seen.
int Polls();

// Sets the aspect ratio a page will read. The library takes no zero factor,
// but a driver could report one; it is put straight into the library's state
// to see what the page makes of it. (A zero vertical factor would stop the
// library's own circles first.)
void SetAspect(int xasp, int yasp);

// Rounds halves away from zero, keeping the low 16 bits, as the pages do.
std::int16_t Nearest(double x);

struct PageRun {
    std::vector<std::string> all;   // every line the page wrote
    std::vector<std::string> head;  // the frame up to the drawing viewport
    std::vector<std::string> body;  // the page's own calls
    std::vector<std::string> tail;  // from WaitForNextPage's status line on
};

struct RunOptions {
    int mode = 1;
    std::uint32_t seed = 12345;
    bool animated = false;  // the page shows the status line before drawing
    std::string keys = "x";  // queued at once for a static page
    // Animated pages: the key comes once the generator has reached this
    // state for the stop_occurrence-th time; static pages get their key at
    // once.
    std::uint32_t stop_state = 0;
    int stop_occurrence = 1;
    std::function<void()> setup;  // after start-up, before the page
};

// A page that draws once and gets its key at once.
RunOptions Static(int mode, std::uint32_t seed = 12345);
// A page that animates until the generator reaches stop_state.
RunOptions Animated(int mode, std::uint32_t seed, std::uint32_t stop_state, int occurrence = 1);

// Runs one page on the memory device and splits its trace. Leaves graphics
// open so that the caller can look at the program-wide state.
PageRun RunPage(void (*page)(), const RunOptions& options);

// The generator state after `draws` numbers from `seed`.
std::uint32_t StateAfter(std::uint32_t seed, long draws);

// The drawing viewport of the page frame for the current mode.
std::string DrawingViewPortLine();

}  // namespace pagetest
