// What the entry points of graph.h share: the one guard, the one clip
// normaliser, and the canvas, pen and fill style a primitive is handed.
// An entry point takes the current context once, checks and converts what
// the program handed it, maps viewport to page coordinates (64 bits, so no
// int overflows), calls the primitive, tells the device and writes the
// trace line; raster/ and text/ never see the context.
//
// Result codes the entry points set where the library's contract is silent:
// - Drawing with graphics closed sets -1 and draws nothing.
// - setfillstyle takes 0..11 only (12 comes from setfillpattern) and sets
//   -11 for others; getlinesettings reports the pattern as last given to
//   setlinestyle.
// - fillpoly sets -6 for a polygon whose scan memory is more than the
//   working memory (setgraphbufsize) holds; floodfill sets -7 for a budget
//   below one span, and nothing for a seed outside the clip or on the
//   border.
// - imagesize is 0 and sets -11 for a rectangle wider or taller than
//   65535, or (true colour) one whose image would not fit an unsigned;
//   putimage with an op outside 0..4, a depth other than 1, 2, 4, 8 or
//   32, or an image of the other pixel width (32 bits in a palette mode,
//   or the other way round) sets -11.
#pragma once

#include "../state/context.h"
#include "../raster/canvas.h"
#include "../raster/raster.h"
#include "../text/layout.h"

#include <algorithm>

namespace graph::detail {

// The one guard of every entry point that needs graphics: true when it is
// open (and so has an active page to draw on); otherwise sets -1.
inline bool graphics_open(Context& ctx) {
    if (ctx.open_mode.is_open()) return true;
    ctx.registry.fail(grNoInitGraph);
    return false;
}

// The active page with the clip (Context::canvas, Context::canvas32).
// Only while graphics is open; canvas for a palette mode, canvas32 for a
// true-colour one.
inline const Canvas& canvas(const Context& ctx) { return ctx.canvas(); }
inline const Canvas32& canvas32(const Context& ctx) { return ctx.canvas32(); }

// Calls draw(canvas) with the active page at its own pixel width: one
// branch a call, and each primitive built for both widths.
template <typename Draw>
decltype(auto) with_canvas(const Context& ctx, Draw&& draw) {
    if (ctx.pages.true_colour()) return draw(canvas32(ctx));
    return draw(canvas(ctx));
}

// The viewport's corner: viewport points plus it are page points.
inline Origin origin(const Context& ctx) {
    return {ctx.draw.viewport().x1, ctx.draw.viewport().y1};
}

// The current colour, line style and thickness; the write mode only if asked.
Pen line_pen(const Context& ctx, bool use_write_mode);

// The current colour and thickness, solid, in copy mode: curve outlines.
Pen curve_pen(const Context& ctx);

// A colour as the program gives it (a colour number, or a COLOR value with
// kRgbFlag set) as a pixel value of the open mode: in a true-colour mode
// the RGB the number stands for (the 16 current colours) or the value's
// own; in a palette mode the number modulo the colours, or the nearest of
// the mode's colours to the value.
// Out of line: in line, it made the text entry points' code larger and a
// character drawn through graphics.h a fifth slower.
std::uint32_t pixel_value(const Context& ctx, int colour);

// A pixel as getpixel gives it: in a true-colour mode the classic number
// when its colour is one of the 16 current ones, else its COLOR value.
int colour_of_pixel(const Context& ctx, std::uint32_t pixel);

// What a fill's clear bits and clearing draw: a true-colour mode's
// background, pixel value 0 in a palette mode.
inline std::uint32_t background_pixel(const Context& ctx) {
    return ctx.pages.true_colour() ? pixel_value(ctx, ctx.colours.background()) : 0;
}

// The fill style in force.
inline FillStyle fill_style(const Context& ctx) {
    return {ctx.draw.fill_rows(), pixel_value(ctx, ctx.draw.fill_colour()), background_pixel(ctx)};
}

// The text style in force: the font and the scales of settextstyle and
// setusercharsize.
Style text_style(const Context& ctx);

// The current colour as a pixel value of the mode.
inline std::uint32_t pen_colour(const Context& ctx) { return pixel_value(ctx, ctx.draw.colour()); }

}  // namespace graph::detail
