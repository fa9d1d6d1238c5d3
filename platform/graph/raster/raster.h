// The rasterizer: the drawing routines of every family. They take page
// coordinates and draw on the Canvas they are handed (canvas.h); each says
// whether its caller clips.
//
// Choices where the library's contract is silent:
// - Coordinates of any size are accepted: entry points map viewport to screen
//   coordinates in 64 bits, so +-1e9 is clipped exactly, never wrapped.
//   moverel/linerel move the current position with 32-bit wrap-around.
// - Lines: the pixel at step i of the major axis is the minor offset
//   dy*i/dx rounded to nearest, halves away from the first point. The
//   style pattern restarts at each line's first pixel, bit 15 first, and
//   clipping keeps its phase. Thickness 3 repeats the line one pixel either
//   side across its minor axis (a diagonal counts as x-major).
// - rectangle draws each outline pixel once, so an xor rectangle drawn twice
//   vanishes completely: thin outlines leave the corners to the horizontal
//   edges; thick ones are 3 pixels wide bands with square corners
//   (l-1..r+1, t-1..b+1). Sides too short for a hole become a solid block.
//   Each edge restarts the style pattern.
// - bar3d's outline and depth edges use the line style and thickness but
//   always copy mode (the write mode only acts on lines, rectangle and
//   polygon outlines).
// - Curves: an ellipse with radii (rx, ry) covers the pixels (x, y) with
//   (x/(rx+1/2))^2 + (y/(ry+1/2))^2 <= 1; its outline is the pixels of that
//   disk with a 4-neighbour outside, which is thin, 8-connected and has the
//   symmetry of the disk (circles are round on square pixels). Radius 0 is
//   one pixel, radius 1 a ring of 8. Negative radii draw nothing.
//   Thick outlines (3) cover the disk of radii +1 minus the inside of the
//   disk of radii -1, so they have no gaps.
// - Arcs: angles may be any integers; the sweep is end - start, wrapped into
//   0..359 when below 0, and full when 360 or more. Angles are the ellipse's
//   parameter (x = rx cos a, y = ry sin a). The start and end points are the
//   outline pixels nearest those points; getarccoords reports them and the
//   radii of pieslice and sector end on them, so the edges meet the arc.
// - Filled curves fill the disk's inside (the outline excluded) with the fill
//   style, then draw the outline, so fill and outline meet with no gap and
//   no spill. Curves ignore the write mode and the line style.
// - fillpoly fills pixel centres inside by the even-odd rule (edges closed
//   at their top, open at their bottom), then strokes the closed outline
//   with each vertex drawn once (so an xor outline has no holes). One and two
//   points draw only the outline. Each point takes kScanBytesPerPoint bytes
//   of scan memory; a polygon that needs more than the working memory
//   (setgraphbufsize) is outlined but not filled.
// - floodfill: its span stack (kFloodBytesPerSpan bytes a span) lives in the
//   working memory; a one-bit-per-pixel map of the pixels already filled,
//   kept per mode, lets it finish with any pattern or fill colour. A span
//   that finds the stack full is dropped and found again later from that
//   map, so every region is filled completely, whatever its shape; the
//   budget only bounds the stack. A budget below one span fills nothing. A
//   seed outside the clip area or on the border draws nothing.
// - Images: a 6-byte header, then the rows packed at the mode's colour
//   depth (image_layout.h). getimage takes corners in either order and
//   reads pixels outside the screen as 0. An image keeps its pixel values
//   in a mode of another depth, taken modulo the colours as every source
//   pixel is (a 16-colour image in a 2-colour mode puts its low bit).
//
// The result codes the entry points set for these cases are theirs, in
// api/entry.h.
#pragma once

#include "../graph.h"
#include "../styles.h"
#include "canvas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace graph::detail {

// Row loops bound by stores: on x86-64 some are built a second time for
// AVX2 and picked at run time, since 32-byte stores halve their number; the
// build itself stays portable.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DOSGRAPH_WIDE_ROWS 1
#define DOSGRAPH_AVX2 __attribute__((target("avx2")))
#endif
// Set by tests (testing.h) so that the portable loops run on a machine
// that has AVX2 too.
inline bool portable_rows_only = false;
#ifdef DOSGRAPH_WIDE_ROWS
inline bool has_avx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes && !portable_rows_only;
}
#endif

// 32 pixels as one value; without AVX2 the compiler splits it in two.
using Wide = std::uint64_t __attribute__((vector_size(32)));

// Byte b in each of the eight bytes of a word.
constexpr std::uint64_t broadcast(std::uint8_t b) { return 0x0101010101010101ull * b; }

// Bytes up to the next 32-byte boundary of p (at most n).
inline std::size_t lead_in(const std::uint8_t* p, std::size_t n) {
    return std::min(n, (32 - (reinterpret_cast<std::uintptr_t>(p) & 31)) & 31);
}

// --- lines (segment.cpp) ---

// Every primitive below is a template over the canvas's pixel type, built
// for Canvas and Canvas32 in its own file.

// A line of any length in page coordinates, clipped here to the canvas.
template <typename P>
void stroke_line(const BasicCanvas<P>& canvas, i64 x1, i64 y1, i64 x2, i64 y2, const Pen& pen);

// A solid one-pixel line in copy mode, clipped here to the canvas. Used by
// the stroked fonts, whatever the line style is.
template <typename P>
void plot_line(const BasicCanvas<P>& canvas, int x1, int y1, int x2, int y2, std::uint32_t colour);

// Outline of the rectangle (l, t)-(r, b) (l <= r, t <= b) with each pixel
// drawn once, clipped here.
template <typename P>
void outline_rect(const BasicCanvas<P>& canvas, i64 l, i64 t, i64 r, i64 b, const Pen& pen);

// --- areas (areas.cpp) ---

// n (1 to 16) bytes of c from p on, in two stores that may overlap: the
// short runs of small figures without a call of memset each.
inline void short_run(std::uint8_t* p, std::size_t n, std::uint8_t c) {
    if (n >= 8) {
        const std::uint64_t w = c * 0x0101010101010101u;
        std::memcpy(p, &w, 8);
        std::memcpy(p + n - 8, &w, 8);
    } else if (n >= 4) {
        const std::uint32_t w = c * 0x01010101u;
        std::memcpy(p, &w, 4);
        std::memcpy(p + n - 4, &w, 4);
    } else if (n >= 2) {
        // Not a loop: the compiler would make it a call of memset.
        const std::uint16_t w = static_cast<std::uint16_t>(c * 0x0101u);
        std::memcpy(p, &w, 2);
        std::memcpy(p + n - 2, &w, 2);
    } else {
        *p = c;
    }
}

// n >= 64 32-bit pixels of c from p on in aligned 32-byte stores, four a
// round (areas.cpp).
void fill_words_wide(std::uint32_t* p, std::size_t n, std::uint32_t c);
// n >= 32 pixels from p on of a pattern row (its 8 pixels for the columns
// 0..7), p being the pixel of column x: aligned 32-byte stores, each one
// row of the pattern (areas.cpp).
void pattern_words_wide(std::uint32_t* p, std::size_t n, const std::uint32_t* row, int x);

// n 32-bit pixels of c from p on: short runs a pixel at a time, long ones
// in the widest stores the processor has.
inline void fill_words(std::uint32_t* p, std::size_t n, std::uint32_t c) {
    if (n >= 64) return fill_words_wide(p, n, c);
    for (std::size_t i = 0; i < n; ++i) p[i] = c;
}

// n pixels of one value from p on, for runs of any length.
inline void fill_run(std::uint8_t* p, std::size_t n, std::uint32_t c) {
    std::memset(p, static_cast<std::uint8_t>(c), n);
}
inline void fill_run(std::uint32_t* p, std::size_t n, std::uint32_t c) { fill_words(p, n, c); }

// Solid run of row y from x1 to x2. Callers clip.
inline void hspan(const Canvas& canvas, int y, int x1, int x2, std::uint32_t colour) {
    const std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
    const auto c = static_cast<std::uint8_t>(colour);
    if (n <= 16) short_run(canvas.row(y) + x1, n, c);
    else std::memset(canvas.row(y) + x1, c, n);
}
inline void hspan(const Canvas32& canvas, int y, int x1, int x2, std::uint32_t colour) {
    fill_words(canvas.row(y) + x1, static_cast<std::size_t>(x2 - x1 + 1), colour);
}

template <typename P>
class BasicFiller;

// A fill style expanded to one 8-byte word per pattern row (byte k is pixel
// x with x mod 8 == k), made once per operation.
template <>
class BasicFiller<std::uint8_t> {
public:
    BasicFiller(const Canvas& canvas, const FillStyle& style);
    // Fills row y from x1 to x2 with the pattern. Callers clip.
    void span(int y, int x1, int x2) const {
        if (!solid_) return pattern_span(y, x1, x2);
        std::uint8_t* p = page_ + static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x1);
        const std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
        if (n <= 8) {  // short runs (flood fills of narrow areas) skip the call
            for (std::size_t i = 0; i < n; ++i) p[i] = solid_colour_;
        } else {
            std::memset(p, solid_colour_, n);
        }
    }
    // A solid fill writes one colour everywhere (memset runs).
    bool solid() const { return solid_; }
    std::uint8_t solid_colour() const { return solid_colour_; }
    // Fills rows top to bottom from x1 to x2 with the pattern when that can
    // be done in 32-byte stores (a pattern, a long run, a processor with
    // AVX2); false, with nothing written, otherwise. Callers clip.
    bool wide_pattern_rect(int top, int bottom, int x1, int x2) const;

private:
    void pattern_span(int y, int x1, int x2) const;
    std::uint64_t word_at(int r, int x) const;
    std::array<std::uint64_t, 8> rows_{};
    std::uint8_t* page_ = nullptr;
    std::size_t stride_ = 0;
    bool solid_ = false;
    std::uint8_t solid_colour_ = 0;
};
using Filler = BasicFiller<std::uint8_t>;

// The same for true-colour pages: each pattern row as its 8 pixels, set
// bits in the fill colour and clear ones in the background.
template <>
class BasicFiller<std::uint32_t> {
public:
    BasicFiller(const Canvas32& canvas, const FillStyle& style);
    void span(int y, int x1, int x2) const {
        std::uint32_t* p = page_ + static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x1);
        const std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
        if (solid_) return fill_words(p, n, solid_colour_);
        const std::uint32_t* r = rows_[static_cast<std::size_t>(y & 7)].data();
        if (n >= 32) return pattern_words_wide(p, n, r, x1);
        for (std::size_t i = 0; i < n; ++i) p[i] = r[(static_cast<std::size_t>(x1) + i) & 7];
    }
    bool solid() const { return solid_; }
    std::uint32_t solid_colour() const { return solid_colour_; }

private:
    std::array<std::array<std::uint32_t, 8>, 8> rows_{};
    std::uint32_t* page_ = nullptr;
    std::size_t stride_ = 0;
    bool solid_ = false;
    std::uint32_t solid_colour_ = 0;
};
using Filler32 = BasicFiller<std::uint32_t>;

// n bytes of one value from p on, for whole pages and the like. With AVX2
// it writes 32-byte blocks lined up on the page, which ran 5 to 9 % faster
// than memset's string stores on the machine we measure on.
void fill_bytes(std::uint8_t* p, std::size_t n, std::uint8_t value);

// Rectangle clipped to the canvas, filled with the style; corners sorted.
template <typename P>
void fill_rect(const BasicCanvas<P>& canvas, i64 l, i64 t, i64 r, i64 b, const FillStyle& style);

// --- curves (ellipses.cpp) ---

// One curve of the ellipse family, centred on a page point. The angles are
// taken as the interface gives them.
struct Curve {
    i64 cx = 0, cy = 0;
    i64 rx = 0, ry = 0;           // both >= 0
    int start = 0, end = 360;
    bool full = false;            // the whole ellipse, whatever the angles say
    bool filled = false;          // the inside takes the fill style
    bool radii_edges = false;     // lines from the centre to both ends (pie slices)
};

// Where a curve starts and ends: outline pixels relative to the centre,
// y upwards (what getarccoords reports).
struct CurveEnds {
    i64 sx = 0, sy = 0, ex = 0, ey = 0;
};

// Draws the curve with `outline` (its colour and thickness; curves take no
// line style or write mode) and, when filled, `fill`. Clipped here.
template <typename P>
CurveEnds draw_curve(const BasicCanvas<P>& canvas, const Curve& curve, const Pen& outline, const FillStyle& fill);

// The whole outline of the ellipse of radii rx, ry (both >= 0) about
// (cx, cy), as draw_curve draws a full unfilled curve: circle's call,
// without a curve's angles, fill and ends to hand over. Clipped here.
template <typename P>
void draw_whole_outline(const BasicCanvas<P>& canvas, i64 cx, i64 cy, i64 rx, i64 ry, const Pen& outline);

// --- polygons (polygons.cpp) ---

// Bytes of scan memory a polygon point takes in fillpoly.
constexpr unsigned kScanBytesPerPoint = 16;

// Page coordinates of a viewport point: the viewport's corner plus the
// point, in 64 bits so that no int can overflow.
struct Origin {
    i64 x = 0, y = 0;
};

// The even-odd inside of the polygon `points` (offset by `origin`), filled
// with the style. Clipped here.
template <typename P>
void scan_fill(const BasicCanvas<P>& canvas, std::span<const Point> points, Origin origin, const FillStyle& style);

// The closed outline of the polygon, each vertex drawn once. Clipped here.
template <typename P>
void outline_polygon(const BasicCanvas<P>& canvas, std::span<const Point> points, Origin origin, const Pen& pen);

// The open polyline through the points (at least one), closed only when the
// last point repeats the first, each pixel drawn once. Clipped here.
template <typename P>
void outline_polyline(const BasicCanvas<P>& canvas, std::span<const Point> points, Origin origin, const Pen& pen);

// --- flood fill (flood.cpp) ---

// Bytes of flood fill memory a pending span takes; the least budget that
// can fill anything.
constexpr unsigned kFloodBytesPerSpan = 8;

enum class FloodResult { Nothing, Filled, OutOfMemory };

// Fills the 4-connected region around the seed (x, y) (inside the clip)
// of pixels other than `border`, using at most `budget` bytes of span
// stack; spans that find it full are found again from the map of filled
// pixels, so the whole region is filled. Nothing when the seed is a border
// pixel; OutOfMemory, with nothing drawn, when the budget holds not one span.
template <typename P>
FloodResult flood_fill(const BasicCanvas<P>& canvas, int x, int y, std::type_identity_t<P> border, const FillStyle& style,
                       unsigned budget);

// --- images (images.cpp) ---

// Copies the w x h pixels at (l, t) to `out` (w bytes a row); pixels
// outside the page read as 0.
void read_image(const Canvas& canvas, i64 l, i64 t, std::size_t w, std::size_t h, std::uint8_t* out);

// Puts the w x h image `pixels` (w bytes a row) at (l, t) with `op`,
// source pixels taken modulo the colours. Clipped here; false when nothing
// of it shows.
bool put_image(const Canvas& canvas, i64 l, i64 t, const std::uint8_t* pixels, int w, int h, PutOp op);

// The same at `bits` (1, 2, 4 or 8) a pixel: rows of ceil(w * bits / 8)
// bytes, the leftmost pixel in the highest bits, padding bits zero.
void read_packed(const Canvas& canvas, i64 l, i64 t, std::size_t w, std::size_t h, int bits, std::uint8_t* out);
bool put_packed(const Canvas& canvas, i64 l, i64 t, const std::uint8_t* data, int w, int h, int bits, PutOp op);

// A sprite's short way: an image 8 pixels wide at 4 bits (rows of 4 bytes)
// and h >= 1 rows high, put by copy or exclusive or, whole inside the clip
// of a canvas of 16 colours or more. True when it was put so; false, with
// nothing drawn, when it is not such a put (put_packed puts any).
bool put_sprite8(const Canvas& canvas, i64 l, i64 t, const std::uint8_t* data, int h, PutOp op);

// A true-colour page's images: 4 bytes a pixel (0x00BBGGRR, little-endian
// whatever the machine), the five operations on the colour bits.
void read_image32(const Canvas32& canvas, i64 l, i64 t, std::size_t w, std::size_t h, std::uint8_t* out);
bool put_image32(const Canvas32& canvas, i64 l, i64 t, const std::uint8_t* data, int w, int h, PutOp op);

}  // namespace graph::detail
