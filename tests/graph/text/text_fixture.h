// A 640 x 480, 16-colour memory page with the four stroked fonts registered.
#pragma once

#include "state/context.h"
#include "testing.h"
#include "graph.h"
#include "stroked_fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <tuple>
#include <utility>
#include <string>

namespace text_test {

// Gives each text test a context of its own, with the fonts registered before the mode is opened,
// and drops it when the test ends. For tests that draw, ink() reduces the page to a Box that can
// be compared and, when a check fails, printed.
inline void register_standard_fonts() {
    graph::registerfarbgifont(fonts::triplex());
    graph::registerfarbgifont(fonts::small());
    graph::registerfarbgifont(fonts::sansserif());
    graph::registerfarbgifont(fonts::gothic());
}

struct Box {
    // Both corners are inclusive. The inside-out start lets the first pixel set all four sides:
    // one at (5, 7) gives {5, 7, 5, 7}.
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
    // Testing x is enough, as ink() sets the four sides together.
    bool empty() const { return x1 > x2; }
    bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{" << b.x1 << ", " << b.y1 << ", " << b.x2 << ", " << b.y2 << "}";
}

// The bounding box of every pixel that is not 0 on the active page.
inline Box ink() {
    // On a blank page this stays as it starts, equal to Box{}.
    Box b;
    for (int y = 0; y <= graph::getmaxy(); ++y)
        for (int x = 0; x <= graph::getmaxx(); ++x)
            if (graph::getpixel(x, y)) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
            }
    return b;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = std::make_unique<graph::detail::OwnContext>();
        register_standard_fonts();
        graph::detail::open_test_mode(640, 480, 16);
    }
    void TearDown() override { context_.reset(); }

private:
    std::unique_ptr<graph::detail::OwnContext> context_;
};

}  // namespace text_test
