// Text written into a stream, then drawn line by line: what later course
// material adds for C++ programs (graphics.h, end).
#include "classic.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

std::ostringstream bgiout;

namespace {

// The stream's text; the stream is left empty and ready for more.
std::string take(std::ostringstream& out) {
    std::string text = std::move(out).str();
    out.str(std::string());
    out.clear();
    return text;
}

// A coordinate that went past what an int holds stops at its end.
int at(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// Hands each line of `text` to draw(line, x', y', first), line k at the
// point k text heights below (x, y), or to the right of it for vertical
// text, whose lines stand side by side.
template <typename Draw>
void each_line(const std::string& text, int x, int y, Draw draw) {
    const bool vertical = graph::gettextsettings().direction == 1;
    const std::int64_t height = graph::textheight(text);
    std::size_t start = 0;
    for (std::int64_t k = 0;; ++k) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = std::string_view(text).substr(start, end - start);
        const std::int64_t step = k * height;
        draw(line, at(x + (vertical ? step : 0)), at(y + (vertical ? 0 : step)), k == 0);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace

void outstream(std::ostringstream& out) {
    const std::string text = take(out);
    // The first line goes on from the current position; each later one
    // starts below where the first started.
    each_line(text, graph::getx(), graph::gety(), [](std::string_view line, int x, int y, bool first) {
        if (!first) graph::moveto(x, y);
        if (!line.empty()) graph::outtext(line);
    });
}

void outstreamxy(int x, int y, std::ostringstream& out) {
    const std::string text = take(out);
    each_line(text, x, y, [](std::string_view line, int lx, int ly, bool) {
        if (!line.empty()) graph::outtextxy(lx, ly, line);
    });
}
