// Turning a page of pixel values into what the screen shows: the colour
// lookup, the conversion loop and the window's geometry. Plain functions
// without SDL, so tests and benchmarks can call them directly.
#pragma once

#include "../rgb.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace graph::detail {

// One 0xAARRGGBB colour for each of the 256 pixel values, opaque.
void build_lut(const RgbTable& rgb, std::uint32_t* lut);

// dst[i] = lut[src[i]] for n pixels.
void convert_frame(const std::uint8_t* src, std::size_t n, const std::uint32_t* lut,
                   std::uint32_t* dst);

struct Size { int w = 0, h = 0; };
struct Rect { int x = 0, y = 0, w = 0, h = 0; };

// How big a mode looks at a factor: pixels of a mode whose aspect ratio is
// not 1 are stretched vertically as its monitor showed them. Each side is
// kept within 1..kMaxSide, so an absurd aspect ratio cannot overflow.
constexpr int kMaxSide = 16384;
Size display_size(int width, int height, int xasp, int yasp, int zoom);

// The largest whole factor (at least 1) whose display fits `room`.
int auto_zoom(int width, int height, int xasp, int yasp, Size room);

// The factor to use: the option code, else the settings' zoom, else
// automatic; never so large that the window outgrows `limit` on a side.
int choose_zoom(int option_code, int settings_zoom, int automatic, int width, int height,
                int xasp, int yasp, int limit);

// Where the picture goes in an output of `out`: centred, aspect kept, black
// borders around it; the largest whole factor that fits, or a fraction of
// factor 1 when even that does not fit.
Rect fit_rect(int width, int height, int xasp, int yasp, Size out);

}  // namespace graph::detail
