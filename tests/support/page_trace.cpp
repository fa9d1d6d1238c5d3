/*
 * Takes trace lines apart as plain text and picks out the stretch a test cares about. Numbers does
 * the scanning for Args, Results and TraceReader::Returns, while Find locates the viewport lines
 * that bound a Body. TraceReader consumes lines in order through Take, and its ok_ flag turns
 * false at the first failure, after which the remaining checks pass over silently.
 */
#include "page_trace.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pagetest {

std::vector<long long> Numbers(std::string_view text) {
    std::vector<long long> out;
    const std::string copy(text);  // strtoll wants a terminated string
    const char* p = copy.c_str();
    while (*p) {
        // Digits count wherever they stand, inside quoted text or a name too.
        if (*p == '-' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            out.push_back(std::strtoll(p, &end, 10));
            // strtoll converts nothing here and leaves end at p, so without this step the loop
            // would never advance. The 0 it returned has already been stored.
            if (end == p) ++end;  // a lone "-"
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

std::string TextOf(const std::string& line) {
    const std::size_t open = line.find('"'), close = line.rfind('"');
    // With a single quote mark both searches find the same place, and the result is empty.
    if (open == std::string::npos || close <= open) return {};
    return line.substr(open + 1, close - open - 1);
}

std::vector<long long> Args(const std::string& line) {
    // A line with a result is cut at ") -> ", so parentheses in the result do not count. A line
    // without one is cut at its last ")".
    const std::size_t open = line.find('('), close = line.find(") -> ");
    if (open == std::string::npos) return {};
    const std::size_t end = close == std::string::npos ? line.rfind(')') : close;
    if (end == std::string::npos || end < open) return {};
    return Numbers(std::string_view(line).substr(open + 1, end - open - 1));
}

std::vector<long long> Results(const std::string& line) {
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) return {};
    // Skips all four characters of the arrow, as its "-" would otherwise be read as a number.
    return Numbers(std::string_view(line).substr(arrow + 4));
}

long long Result(const std::string& line) {
    const auto r = Results(line);
    return r.empty() ? -999999 : r.front();
}

std::vector<std::string> Only(const std::vector<std::string>& lines,
                              std::initializer_list<std::string_view> names) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        const std::string n = Name(l);
        for (std::string_view want : names)
            if (n == want) {
                out.push_back(l);
                // A name listed twice still yields the line once.
                break;
            }
    }
    return out;
}

std::size_t Find(const std::vector<std::string>& lines, std::string_view prefix, std::size_t from) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (StartsWith(lines[i], prefix)) return i;
    return lines.size();
}

std::vector<std::string> Body(const std::vector<std::string>& lines, const PageFrame& f,
                              int occurrence) {
    std::size_t i = 0;
    for (int n = 0; n < occurrence; ++n) {
        // Each further search starts one past the previous hit, or it would find the same line
        // again.
        i = Find(lines, f.drawing(), n == 0 ? 0 : i + 1);
        if (i == lines.size()) return {};
    }
    // When no full-screen viewport follows, Find gives lines.size() and the body runs to the end
    // of the trace.
    const std::size_t end = Find(lines, f.fullscreen(), i + 1);
    return {lines.begin() + static_cast<std::ptrdiff_t>(i + 1),
            lines.begin() + static_cast<std::ptrdiff_t>(end)};
}

Viewport BodyViewport(const std::vector<std::string>& body) {
    const auto v = Results(body.empty() ? std::string() : body[0]);
    // Four corners and the clip flag: {1, 13, 638, 466, 1} becomes a viewport 637 wide and 453
    // high.
    if (v.size() != 5) {
        ADD_FAILURE() << "no viewport read at the start of the page";
        return {};
    }
    return {v[0], v[1], v[2], v[3]};
}

bool TraceReader::Take(std::string& line) {
    if (!ok_) return false;
    if (next_ >= lines_.size()) {
        ADD_FAILURE() << "trace ends at line " << next_;
        ok_ = false;
        return false;
    }
    line = lines_[next_++];
    return true;
}

void TraceReader::Is(const std::string& expected) {
    std::string line;
    if (!Take(line)) return;
    if (line != expected) {
        // Take has already moved on, so the line just read is next_ - 1.
        ADD_FAILURE() << "trace line " << next_ - 1 << "\n  expected: " << expected
                      << "\n  actual:   " << line;
        ok_ = false;
    }
}

std::vector<long> TraceReader::Returns(const std::string& call) {
    std::string line;
    if (!Take(line)) return {};
    const std::string prefix = call + " -> ";
    if (!StartsWith(line, prefix)) {
        ADD_FAILURE() << "trace line " << next_ - 1 << "\n  expected: " << prefix << "..."
                      << "\n  actual:   " << line;
        ok_ = false;
        return {};
    }
    const auto numbers = Numbers(std::string_view(line).substr(prefix.size()));
    return {numbers.begin(), numbers.end()};
}

void TraceReader::AtEnd() {
    // After an earlier mismatch lines are bound to be left over, so only a walk still in order is
    // checked.
    if (ok_ && next_ != lines_.size()) {
        ADD_FAILURE() << "trace goes on at line " << next_ << ": " << lines_[next_];
        ok_ = false;
    }
}

}  // namespace pagetest
