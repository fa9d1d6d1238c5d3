// Reading a page's trace: the operation and result numbers of a line, the
// lines of some operations, the page frame's viewports and the body a page
// drew inside them, and a reader that walks a trace line by line.
#pragma once

#include "trace_expect.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pagetest {

using traceexpect::Arg;
using traceexpect::Call;
using traceexpect::Q;
using traceexpect::Raw;

// The operation of a trace line: what comes before its "(".
inline std::string Name(const std::string& line) { return line.substr(0, line.find('(')); }

inline bool StartsWith(const std::string& line, std::string_view prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// Every integer in `text`, in order ("{1, 13, 638, 466, 1}" gives five).
std::vector<long long> Numbers(std::string_view text);
// The text a line quotes, as drawn (empty when it quotes none); for the
// pages' own texts, which hold no quotes or escapes.
std::string TextOf(const std::string& line);
// The integers of a line's arguments, between its parentheses.
std::vector<long long> Args(const std::string& line);
// All integers of a line's result part ("... -> {1, 13, 638, 466, 1}" or "... -> 7").
std::vector<long long> Results(const std::string& line);
// The first of them; -999999 when the line has no result.
long long Result(const std::string& line);

// The lines whose operation is one of `names`.
std::vector<std::string> Only(const std::vector<std::string>& lines,
                              std::initializer_list<std::string_view> names);

// Index of the first line at or after `from` that starts with `prefix`; lines.size() when none.
std::size_t Find(const std::vector<std::string>& lines, std::string_view prefix, std::size_t from = 0);

// The page frame's geometry for a screen of MaxX x MaxY with the 8-pixel default font.
struct PageFrame {
    int maxx, maxy;
    int th() const { return 8; }
    // setviewport of the drawing viewport, as the trace writes it.
    std::string drawing() const { return traceexpect::DrawingViewPort({maxx, maxy, 0}); }
    std::string fullscreen() const { return Call("setviewport", {0, 0, maxx, maxy, 1}); }
};

// A viewport as getviewsettings reports it, without its clip flag.
struct Viewport {
    long long x1, y1, x2, y2;
    // Width and height as the pages reckon them: the corners' differences.
    long long w() const { return x2 - x1; }
    long long h() const { return y2 - y1; }
};
// The viewport a page body reads first (its first line); a failure and zeros
// when that line reports none.
Viewport BodyViewport(const std::vector<std::string>& body);

// What a page drew between the end of OpenDemoWindow and the next full-screen
// viewport (the status line of WaitForNextPage or of the page itself).
std::vector<std::string> Body(const std::vector<std::string>& lines, const PageFrame& f,
                              int occurrence = 1);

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

}  // namespace pagetest
