// Support for the tests of the line, style, circle, chart and pixel pages:
// a page run split into frame and body, a reader that walks the body's trace
// line by line, and the program's generator on a state of the test's.
#pragma once

#include "kaleido.h"
#include "page_harness.h"
#include "trace_expect.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace linepages {

using pagetest::Rng;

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

using traceexpect::Arg;
using traceexpect::Call;
using traceexpect::Raw;

// Walks a trace; the first mismatch is reported and ends the walk.
class TraceReader {
public:
    explicit TraceReader(const std::vector<std::string>& lines) : lines_(lines) {}
    // The next line is exactly `expected`.
    void Is(const std::string& expected);
    // The next line is `call -> result`; returns the numbers of the result.
    std::vector<long> Returns(const std::string& call);
    // Every line was read.
    void AtEnd();
    bool ok() const { return ok_; }
    std::size_t position() const { return next_; }
    bool done() const { return next_ >= lines_.size(); }

private:
    bool Take(std::string& line);
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
    bool ok_ = true;
};

// The drawing viewport of the page frame for the current mode.
std::string DrawingViewPortLine();

}  // namespace linepages
