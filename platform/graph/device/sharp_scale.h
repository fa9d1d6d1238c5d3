// Scaling a picture of square pixels to any size the way pixel art wants
// it: first a whole-factor enlargement with nearest sampling, to the next
// multiple at or above the size wanted, then one linear step to that exact
// size. Rows and columns then stay even (no source row is shown twice as
// tall as its neighbour) and edges blur by at most one output pixel.
//
// The window does the same on the graphics card through its renderer; this
// is the same arithmetic on the processor, for renderers without render
// targets, and the reference the window test compares the screen against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace graph::detail {

// The whole factor of the first step for one axis: the smallest k >= 1 with
// source * k >= out, but no larger than keeps source * k within `limit`
// (0: no limit).
int prescale_factor(int source, int out, int limit = 0);

// Where one output pixel of an axis takes its colour from: source pixels
// `first` and `second`, the second with weight `weight` of 256.
struct ScaleTap {
    int first = 0, second = 0;
    int weight = 0;
};

// The taps of one axis: `out` pixels from `source` through a first step of
// factor k.
std::vector<ScaleTap> scale_taps(int source, int out, int k);

// a and b (0xAARRGGBB, opaque) mixed with b's weight w of 256, rounded.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, int w) {
    const auto wb = static_cast<std::uint32_t>(w), wa = 256u - wb;
    const std::uint32_t rb = (((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb + 0x800080u) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((a & 0x00FF00u) * wa + (b & 0x00FF00u) * wb + 0x008000u) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

// Scales pictures of one size to one output size; the taps are worked out
// once, when the sizes change.
class SharpScaler {
public:
    // Sizes of at least 1; `limit` bounds the first step as for
    // prescale_factor.
    void set_sizes(int width, int height, int out_width, int out_height, int limit = 0);
    int out_width() const { return static_cast<int>(columns_.size()); }
    int out_height() const { return static_cast<int>(rows_.size()); }

    // src: width x height pixels, rows `width` apart; dst: out_width x
    // out_height pixels, rows out_width apart.
    void scale(const std::uint32_t* src, std::uint32_t* dst);

private:
    const std::uint32_t* row(const std::uint32_t* src, int y);

    int width_ = 0;
    std::vector<ScaleTap> columns_, rows_;
    // Two source rows already scaled across, the ones a run of output rows
    // blends: which row each holds (-1: none), and the one to reuse next.
    std::vector<std::uint32_t> across_[2];
    int held_[2] = {-1, -1};
    int next_ = 0;
};

}  // namespace graph::detail
