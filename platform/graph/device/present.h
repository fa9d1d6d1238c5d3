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

// n true-colour pixels (32-bit words 0x00BBGGRR, in the page's byte order)
// as opaque words: dst[i] = word i | 0xFF000000. Bytes R, G, B, 255 in
// memory, what a browser's canvas takes.
void opaque_frame(const std::uint8_t* src, std::size_t n, std::uint32_t* dst);

struct Size { int w = 0, h = 0; };
struct Rect { int x = 0, y = 0, w = 0, h = 0; };

// How big a mode looks at a factor: pixels of a mode whose aspect ratio is
// not 1 are stretched vertically as its monitor showed them. Each side is
// kept within 1..kMaxSide, so an absurd aspect ratio cannot overflow.
constexpr int kMaxSide = 16384;
Size display_size(int width, int height, int xasp, int yasp, int zoom);

// The largest whole factor (at least 1) whose display fits `room`.
int auto_zoom(int width, int height, int xasp, int yasp, Size room);

// The factor of a window: the option code, else the settings' zoom, else the
// largest that fits `room`. One asked for that does not fit is replaced by
// the largest that does, and `clamped` says so.
struct ZoomChoice {
    int zoom = 1;
    int asked = 0;  // 0: none asked for
    bool clamped = false;
};
ZoomChoice choose_zoom(int option_code, int settings_zoom, int width, int height, int xasp, int yasp,
                       Size room);

// Where the picture goes in an output of `out`: as large as fits with the
// mode's displayed aspect ratio, centred, black bars on the other two sides.
Rect fit_rect(int width, int height, int xasp, int yasp, Size out);

}  // namespace graph::detail
