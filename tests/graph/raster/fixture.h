// A small page on the memory device and helpers to read and draw it as a
// grid of characters: '.' is colour 0, '1'..'9', 'a'..'f' colours 1..15,
// '#' anything higher.
#pragma once

#include "state/context.h"
#include "graph.h"
#include "raster/raster.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace rastertest {

// The pages of the current context.
inline const graph::detail::PageStore& pages() { return graph::detail::context().pages; }

inline std::uint8_t& px(int x, int y) {
    return pages().active_pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(pages().width()) +
                                   static_cast<std::size_t>(x)];
}

// The page, one line per row, rows separated by '\n'.
inline std::string page() {
    std::string out;
    for (int y = 0; y < pages().height(); ++y) {
        for (int x = 0; x < pages().width(); ++x) {
            const int v = px(x, y);
            out += v == 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : v < 16 ? static_cast<char>('a' + v - 10) : '#';
        }
        out += '\n';
    }
    return out;
}

inline std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) (out += l) += '\n';
    return out;
}

// Paints the page from a grid in the same notation.
inline void paint(std::initializer_list<const char*> lines) {
    int y = 0;
    for (const char* l : lines) {
        for (int x = 0; l[x]; ++x) {
            const char c = l[x];
            px(x, y) = static_cast<std::uint8_t>(c == '.' ? 0 : c <= '9' ? c - '0' : c - 'a' + 10);
        }
        ++y;
    }
}

inline std::vector<std::uint8_t> snapshot() {
    const std::uint8_t* p = pages().active_pixels();
    return {p, p + pages().page_bytes()};
}

// Pixels reachable from the page's edge without crossing colour `wall`.
inline std::vector<bool> outside_of(int wall) {
    const int width = pages().width(), height = pages().height();
    std::vector<bool> seen(static_cast<std::size_t>(width * height), false);
    std::deque<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        const auto i = static_cast<std::size_t>(y * width + x);
        if (seen[i] || px(x, y) == wall) return;
        seen[i] = true;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < width; ++x) visit(x, 0), visit(x, height - 1);
    for (int y = 0; y < height; ++y) visit(0, y), visit(width - 1, y);
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop_front();
        visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
    }
    return seen;
}

// One row of a table of small drawings and the grids they must leave.
struct GridCase {
    const char* name;
    std::function<void()> draw;
    std::string expected;
};

class Raster : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = std::make_unique<graph::detail::OwnContext>();
        open(12, 8);
    }
    void TearDown() override {
        graph::detail::use_portable_rows(false);
        context_.reset();
    }
    static void open(int w, int h, int colours = 16) {
        graph::detail::open_test_mode(w, h, colours);
        graph::setcolor(1);
    }

private:
    std::unique_ptr<graph::detail::OwnContext> context_;
};

}  // namespace rastertest
