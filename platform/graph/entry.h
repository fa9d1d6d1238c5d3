// What the entry points of graph.h share: the one guard, the one clip
// normaliser, and the canvas, pen and fill style a primitive is handed.
// Entry points read the state once through these, map viewport to page
// coordinates (64 bits, so no int overflows), call the primitive and tell
// the device; raster/ and text/ never see the state.
#pragma once

#include "core.h"
#include "raster/canvas.h"
#include "raster/raster.h"

namespace graph::detail {

// The one guard of every entry point that needs graphics: true when it is
// open (and so has an active page to draw on); otherwise sets -1.
bool graphics_open();

// What a call may touch: the viewport when clipping is on, else the page;
// always inside the page.
ClipRect clip_rect();

// The active page with the clip. Only while graphics is open.
Canvas canvas();

// The viewport's corner: viewport points plus it are page points.
Origin origin();

// The current colour, line style and thickness; the write mode only if asked.
Pen line_pen(bool use_write_mode);

// The current colour and thickness, solid, copy mode: curve outlines.
Pen curve_pen();

// The fill style in force.
FillStyle fill_style();

}  // namespace graph::detail
