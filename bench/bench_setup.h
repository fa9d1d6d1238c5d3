// Shared inputs of the benchmarks: the frame they draw on and the random
// figures, the same for a library benchmark and its reference loop.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::size_t kFrame = static_cast<std::size_t>(kWidth) * kHeight;

// Room for every span the flood fills of the benchmarks keep pending.
constexpr unsigned kFloodRoom = 64u << 20;
// Opens the memory device at 1024 x 768, 256 colours, with `flood_budget`
// bytes of flood fill memory (by default room for any figure drawn here).
void open_frame(unsigned flood_budget = kFloodRoom);
// The pixels of the active page.
std::uint8_t* frame();

struct LineSeg { int x1, y1, x2, y2; };
// Random lines of about 200 pixels inside the frame, from a fixed seed.
const std::vector<LineSeg>& random_lines();
// Pixels a line covers (one per step of its major axis).
long line_pixels(const LineSeg& l);

// The figures of the flood fills and their reference, drawn on the active
// page with walls of colour kWall: an empty frame (seed in the middle), or a
// maze with one-pixel corridors that wind through the whole frame (seed in
// a corridor). Returns the seed.
constexpr int kWall = 15;
struct Seed { int x, y; };
Seed draw_flood_figure(bool maze);

// Pixels a drawing covers on an empty frame, for figures whose size is not
// a simple formula (curves, polygons).
template <typename Draw>
long count_pixels(Draw draw) {
    std::uint8_t* px = frame();
    std::memset(px, 0, kFrame);
    draw();
    long n = 0;
    for (std::size_t i = 0; i < kFrame; ++i) n += px[i] != 0;
    std::memset(px, 0, kFrame);
    return n;
}

// 256 top-left corners of a 256 x 256 image inside the frame, from `seed`:
// an image benchmark and its reference put it at the same places.
constexpr int kImageSide = 256;
struct Place { int x, y; };
std::vector<Place> image_places(unsigned seed);
// The seed of the image puts' places, and of their plain reference's.
constexpr unsigned kPutPlaces = 41;

// Random ellipses and slices well inside the frame.
struct Shape { int x, y, rx, ry, a0, a1; };
const std::vector<Shape>& random_shapes();

// Opens a page of a printer's size on the memory device and draws a typical
// sheet on it: a frame, the random shapes filled in patterns, text-like rows.
void draw_typical_sheet(int width, int height, int colours);

}  // namespace bench
