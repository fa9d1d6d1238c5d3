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
//   65535; putimage with an op outside 0..4 or a depth other than 1, 2, 4
//   or 8 sets -11.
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

// The active page with the clip (Context::canvas). Only while graphics is
// open.
inline const Canvas& canvas(const Context& ctx) { return ctx.canvas(); }

// The viewport's corner: viewport points plus it are page points.
inline Origin origin(const Context& ctx) {
    return {ctx.draw.viewport().x1, ctx.draw.viewport().y1};
}

// The current colour, line style and thickness; the write mode only if asked.
Pen line_pen(const Context& ctx, bool use_write_mode);

// The current colour and thickness, solid, in copy mode: curve outlines.
Pen curve_pen(const Context& ctx);

// The fill style in force.
inline FillStyle fill_style(const Context& ctx) {
    return {ctx.draw.fill_rows(), static_cast<std::uint8_t>(ctx.draw.fill_colour())};
}

// The text style in force: the font and the scales of settextstyle and
// setusercharsize.
Style text_style(const Context& ctx);

// The current colour as a pixel value of the mode.
inline std::uint8_t pen_colour(const Context& ctx) {
    return static_cast<std::uint8_t>(ctx.draw.colour() & ctx.pages.colour_mask());
}

}  // namespace graph::detail
