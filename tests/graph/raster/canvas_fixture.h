// A canvas of the test's own over a pixel buffer, no mode opened: the
// primitives are functions of the canvas they are handed. The buffer has a
// guard band around the page (rows above and below, bytes past each row's
// end through the stride) filled with a value no primitive is asked to
// draw, so a write outside the page shows. Grids use the notation of
// fixture.h: '.' is colour 0, '1'..'9', 'a'..'f' colours 1..15.
#pragma once

#include "raster/canvas.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace rastertest {

class OwnCanvas {
public:
    static constexpr std::uint8_t kGuard = 0xEE;  // never a colour of these tests
    static constexpr int kGuardRows = 2, kGuardBytes = 5;

    // A page of w x h pixels of `colours` colours, all 0, clipped to itself.
    OwnCanvas(int w, int h, int colours = 16)
        : stride_(static_cast<std::size_t>(w + kGuardBytes)),
          buffer_(stride_ * static_cast<std::size_t>(h + 2 * kGuardRows), kGuard) {
        canvas.pixels = buffer_.data() + stride_ * kGuardRows;
        canvas.width = w;
        canvas.height = h;
        canvas.stride = stride_;
        canvas.clip = {0, 0, w - 1, h - 1};
        canvas.colour_mask = static_cast<std::uint8_t>(colours - 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = 0;
    }
    OwnCanvas(const OwnCanvas&) = delete;
    OwnCanvas& operator=(const OwnCanvas&) = delete;

    std::uint8_t& at(int x, int y) { return canvas.row(y)[x]; }

    // The page, one line per row, each ended by '\n'.
    std::string grid() const {
        std::string out;
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                const int v = canvas.row(y)[x];
                out += v == 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : v < 16 ? static_cast<char>('a' + v - 10) : '#';
            }
            out += '\n';
        }
        return out;
    }

    // Paints the page from a grid in the same notation.
    void paint(std::initializer_list<const char*> lines) {
        int y = 0;
        for (const char* l : lines) {
            for (int x = 0; l[x]; ++x) {
                const char c = l[x];
                at(x, y) = static_cast<std::uint8_t>(c == '.' ? 0 : c <= '9' ? c - '0' : c - 'a' + 10);
            }
            ++y;
        }
    }

    // Every byte outside the page still holds the guard value.
    bool guard_intact() const {
        for (std::size_t i = 0; i < buffer_.size(); ++i) {
            const std::size_t row = i / stride_, column = i % stride_;
            const bool page = row >= kGuardRows && row < kGuardRows + static_cast<std::size_t>(canvas.height) &&
                              column < static_cast<std::size_t>(canvas.width);
            if (!page && buffer_[i] != kGuard) return false;
        }
        return true;
    }

    graph::detail::Canvas canvas;

private:
    std::size_t stride_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace rastertest
