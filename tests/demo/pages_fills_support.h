// Shared pieces of the text, fill and colour page tests: reading the trace,
// the program's random generator on a state of the test's, and keys
// that arrive while a page polls the keyboard.
#pragma once

#include "console.h"
#include "kaleido.h"
#include "page_harness.h"
#include "trace_expect.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {

inline pagetest::Options Opts(int mode, std::string keys = {}, std::uint32_t seed = 12345) {
    pagetest::Options o;
    o.mode = mode;
    o.keys = std::move(keys);
    o.seed = seed;
    return o;
}

using pagetest::Rng;

using traceexpect::Call;
using traceexpect::Q;

inline std::string Name(const std::string& line) { return line.substr(0, line.find('(')); }

inline bool StartsWith(const std::string& line, std::string_view prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// All integers of a line's result part ("... -> {1, 13, 638, 466, 1}" or "... -> 7").
inline std::vector<long long> Results(const std::string& line) {
    std::vector<long long> out;
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) return out;
    const char* p = line.c_str() + arrow + 4;
    while (*p) {
        if (*p == '-' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            out.push_back(std::strtoll(p, &end, 10));
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}
inline long long Result(const std::string& line) {
    const auto r = Results(line);
    return r.empty() ? -999999 : r.front();
}

// The lines whose operation is one of `names`.
inline std::vector<std::string> Only(const std::vector<std::string>& lines,
                                     std::initializer_list<std::string_view> names) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        const std::string n = Name(l);
        for (std::string_view want : names)
            if (n == want) {
                out.push_back(l);
                break;
            }
    }
    return out;
}

// Index of the first line at or after `from` that starts with `prefix`; lines.size() when none.
inline std::size_t Find(const std::vector<std::string>& lines, std::string_view prefix, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (StartsWith(lines[i], prefix)) return i;
    return lines.size();
}

// The page frame's geometry for a screen of MaxX x MaxY with the 8-pixel default font.
struct Frame {
    int maxx, maxy;
    int th() const { return 8; }
    // setviewport of the drawing viewport, as the trace writes it.
    std::string drawing() const { return traceexpect::DrawingViewPort({maxx, maxy, 0}); }
    std::string fullscreen() const { return Call("setviewport", {0, 0, maxx, maxy, 1}); }
};

// What a page drew between the end of OpenDemoWindow and the next full-screen
// viewport (the status line of WaitForNextPage or of the page itself).
inline std::vector<std::string> Body(const std::vector<std::string>& lines, const Frame& f,
                                     int occurrence = 1) {
    std::size_t i = 0;
    for (int n = 0; n < occurrence; ++n) {
        i = Find(lines, f.drawing(), n == 0 ? 0 : i + 1);
        if (i == lines.size()) return {};
    }
    const std::size_t end = Find(lines, f.fullscreen(), i + 1);
    return {lines.begin() + static_cast<std::ptrdiff_t>(i + 1), lines.begin() + static_cast<std::ptrdiff_t>(end)};
}

// Keys that arrive while the page runs: the console calls the window hook on
// every poll, and the key goes into the queue on the given poll.
namespace detail {
inline std::vector<std::pair<int, int>> g_schedule;
inline int g_polls = 0;
inline void Pump() {
    ++g_polls;
    for (const auto& [at, key] : g_schedule)
        if (at == g_polls) console::push_key(key);
}
}  // namespace detail
inline void KeysAtPolls(std::vector<std::pair<int, int>> schedule, console::WindowHooks hooks = {}) {
    detail::g_schedule = std::move(schedule);
    detail::g_polls = 0;
    hooks.pump = detail::Pump;
    console::set_window_hooks(hooks);
}
inline int Polls() { return detail::g_polls; }

}  // namespace pf
