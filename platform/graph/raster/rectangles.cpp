// Rectangle outlines, drawn so that each pixel is written once.
#include "raster.h"

namespace graph::detail {

// Builds the outline from stroke_line calls, which clip; horizontal edges own the corners and the
// sides fit between them, so xor never hits a pixel twice.
template <typename P>
void outline_rect(const BasicCanvas<P>& canvas, i64 l, i64 t, i64 r, i64 b, const Pen& pen) {
    // At thickness 3 stroke_line would triple each line itself, so the bands below are laid from
    // single lines.
    Pen thin = pen;
    thin.thickness = 1;
    if (pen.thickness != 3) {
        if (t == b) {
            stroke_line(canvas, l, t, r, t, thin);
        } else if (l == r) {
            stroke_line(canvas, l, t, l, b, thin);
        } else {
            stroke_line(canvas, l, t, r, t, thin);
            stroke_line(canvas, l, b, r, b, thin);
            // With b - t == 1 a side would run backwards from b to t and redraw both corners.
            if (b - t >= 2) {
                stroke_line(canvas, l, t + 1, l, b - 1, thin);
                stroke_line(canvas, r, t + 1, r, b - 1, thin);
            }
        }
        return;
    }
    if (b - t < 3 || r - l < 3) {  // the bands would overlap: one block
        for (i64 y = t - 1; y <= b + 1; ++y) stroke_line(canvas, l - 1, y, r + 1, y, thin);
        return;
    }
    for (i64 o = -1; o <= 1; ++o) {
        stroke_line(canvas, l - 1, t + o, r + 1, t + o, thin);
        stroke_line(canvas, l - 1, b + o, r + 1, b + o, thin);
        // For t = 0, b = 3 the bands already cover rows -1..4; b = 4 leaves row 2 to the sides.
        if (b - t >= 4) {
            stroke_line(canvas, l + o, t + 2, l + o, b - 2, thin);
            stroke_line(canvas, r + o, t + 2, r + o, b - 2, thin);
        }
    }
}

template void outline_rect(const Canvas&, i64, i64, i64, i64, const Pen&);
template void outline_rect(const Canvas32&, i64, i64, i64, i64, const Pen&);

}  // namespace graph::detail
