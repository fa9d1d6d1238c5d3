// Pictures to feed the GIF recorder by hand, at times of the test's choosing,
// and what a player should show for them.
#pragma once

#include "record/gif_recorder.h"
#include "gif_reader.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace recordtest {

using graph::detail::RecordClock;
using graph::detail::RecordedFrame;
using Table = std::array<std::array<std::uint8_t, 3>, 256>;

// Any fixed moment will do as the start of a test's clock.
inline const RecordClock::time_point kT0 = RecordClock::time_point{} + std::chrono::hours(1);

inline RecordClock::time_point at_ms(long long ms) { return kT0 + std::chrono::milliseconds(ms); }

// Colours no rounding could produce by accident: every component differs.
inline Table odd_colours() {
    Table t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 7 + 3), static_cast<std::uint8_t>(250 - i),
                                          static_cast<std::uint8_t>(i * 13 + 1)};
    return t;
}

struct Screen {
    int width, height, colours;
    std::vector<std::uint8_t> pixels;
    Table rgb = odd_colours();

    Screen(int w, int h, int c) : width(w), height(h), colours(c), pixels(static_cast<std::size_t>(w) * h, 0) {}

    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void fill(int x1, int y1, int x2, int y2, std::uint8_t v) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) at(x, y) = v;
    }
    RecordedFrame frame(long long ms) const {
        return {{pixels.data(), width, height, static_cast<std::size_t>(width), colours, 0, &rgb}, at_ms(ms)};
    }
    // What a player shows for it, as giftest::screens() gives it.
    std::vector<std::uint32_t> shown() const {
        std::vector<std::uint32_t> out;
        for (std::uint8_t v : pixels) {
            const auto& c = rgb[v];
            out.push_back((std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2]);
        }
        return out;
    }
};

}  // namespace recordtest
