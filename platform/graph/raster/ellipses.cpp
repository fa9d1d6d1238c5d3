// Circles, arcs, ellipses, pie slices and sectors. Every shape is built row
// by row from one digital disk (see raster.h), so outline, inside and wedge
// agree pixel for pixel and the rows outside the clip area cost nothing.
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace graph::detail {
namespace {

using i128 = __int128;

struct Radii {
    i64 rx, ry;
};

bool exact_radii(Radii d) { return d.rx < (i64{1} << 30) && d.ry < (i64{1} << 30); }

// Largest x >= 0 with (x/(rx+1/2))^2 + (y/(ry+1/2))^2 <= 1; -1 when row y
// (y >= 0) is outside.
i64 half_width(Radii d, i64 y) {
    if (y > d.ry) return -1;
    i64 x;
    if (exact_radii(d)) {
        // A first guess in doubles, which the exact steps below correct; the
        // difference of squares as a product, so that rows near the top
        // lose no digits to it. (The guess in long doubles cost a small
        // circle most of its time.)
        const double a = 2.0 * static_cast<double>(d.rx) + 1, b = 2.0 * static_cast<double>(d.ry) + 1;
        const double twice_y = 2.0 * static_cast<double>(y);
        const double root = std::sqrt(std::max(0.0, (b - twice_y) * (b + twice_y)));
        x = static_cast<i64>(a / (2 * b) * root);
    } else {
        const long double a = 2.0L * d.rx + 1, b = 2.0L * d.ry + 1;
        const long double root = std::sqrt(std::max(0.0L, b * b - 4.0L * y * y));
        x = static_cast<i64>(std::floor(a / (2 * b) * root));
    }
    x = std::clamp<i64>(x, 0, d.rx);
    if (exact_radii(d)) {  // exact in 128 bits
        const i128 a2 = static_cast<i128>(2 * d.rx + 1) * (2 * d.rx + 1);
        const i128 b2 = static_cast<i128>(2 * d.ry + 1) * (2 * d.ry + 1);
        const i128 limit = a2 * b2 - 4 * static_cast<i128>(y) * y * a2;
        auto inside = [&](i64 v) { return 4 * static_cast<i128>(v) * v * b2 <= limit; };
        while (x > 0 && !inside(x)) --x;
        while (x < d.rx && inside(x + 1)) ++x;
    }
    return x;
}

// half_width of the rows y in [from, to] of one disk, worked out once per
// shape: each row starts from the row above it (widths only shrink going
// out), which mostly takes a step or two instead of a square root and a
// correction per row asked. Rows outside the range are worked out when
// asked.
class Widths {
public:
    Widths() = default;
    Widths(Radii d, i64 from, i64 to) : d_(d), from_(from) {
        const i64 last = std::min(to, d.ry);
        if (from > last) return;
        w_.resize(static_cast<std::size_t>(last - from + 1));
        w_[0] = half_width(d, from);
        const bool exact = exact_radii(d);
        const i128 a2 = static_cast<i128>(2 * d.rx + 1) * (2 * d.rx + 1);
        const i128 b2 = static_cast<i128>(2 * d.ry + 1) * (2 * d.ry + 1);
        for (i64 y = from + 1; y <= last; ++y) {
            i64& x = w_[static_cast<std::size_t>(y - from)];
            if (!exact) {
                x = half_width(d, y);
                continue;
            }
            // A few steps in; a wide flat disk can drop by far more per
            // row, and then the square root is quicker.
            x = w_[static_cast<std::size_t>(y - from - 1)];
            const i128 limit = a2 * b2 - 4 * static_cast<i128>(y) * y * a2;
            int steps = 0;
            while (x > 0 && 4 * static_cast<i128>(x) * x * b2 > limit && ++steps <= 8) --x;
            if (steps > 8) x = half_width(d, y);
        }
    }
    i64 operator()(i64 y) const {
        const i64 k = y - from_;
        return k >= 0 && k < static_cast<i64>(w_.size()) ? w_[static_cast<std::size_t>(k)] : half_width(d_, y);
    }

private:
    Radii d_{0, 0};
    i64 from_ = 0;
    std::vector<i64> w_;
};

// The pixels |x| in [lo, hi] of row y (y >= 0) on one side of the outline.
struct RowRun {
    i64 lo, hi;
    bool any;
};

template <typename Width>
RowRun outline_run(const Width& width, i64 y) {
    const i64 hi = width(y);
    if (hi < 0) return {0, 0, false};
    return {std::min(hi, width(y + 1) + 1), hi, true};
}

RowRun outline_run(Radii d, i64 y) {
    return outline_run([d](i64 v) { return half_width(d, v); }, y);
}

// The widths a shape's rows need: its disk, and for thick outlines the disks
// one larger and one smaller.
struct DiskRows {
    DiskRows(Radii d, int thickness, i64 from, i64 to) : disk(d, from, to + 1) {
        if (thickness != 3) return;
        outer = Widths({d.rx + 1, d.ry + 1}, from, to);
        has_inner = d.rx >= 1 && d.ry >= 1;
        if (has_inner) inner = Widths({d.rx - 1, d.ry - 1}, from, to + 1);
    }
    Widths disk, outer, inner;
    bool has_inner = false;
};

RowRun band_run(const DiskRows& rows, i64 y, int thickness) {
    if (thickness != 3) return outline_run(rows.disk, y);
    const i64 hi = rows.outer(y);
    if (hi < 0) return {0, 0, false};
    i64 lo = 0;
    if (rows.has_inner) {
        const RowRun in = outline_run(rows.inner, y);
        if (in.any) lo = in.lo;
    }
    return {lo, hi, true};
}

// The part of the plane between two rays from the centre through the
// endpoint pixels, counter-clockwise from s to e (y upwards). Only signs of
// cross products decide, and those are the same in pixel space as in the
// space where the ellipse is a circle.
struct Wedge {
    enum Kind { Full, Zero, Convex, Reflex } kind = Full;
    i64 sx = 0, sy = 0, ex = 0, ey = 0;
};

struct Interval {
    i64 lo, hi;
};
constexpr i64 kFar = std::numeric_limits<i64>::max() / 4;

// {x : a*x >= b}
Interval half_plane(i128 a, i128 b) {
    auto floor_div = [](i128 n, i128 m) {  // m != 0
        constexpr i128 kLim = i128{1} << 62;
        if (n > -kLim && n < kLim && m > -kLim && m < kLim) {  // 64-bit division is many times quicker
            const i64 n64 = static_cast<i64>(n), m64 = static_cast<i64>(m);
            i64 q = n64 / m64;
            if ((n64 % m64 != 0) && ((n64 < 0) != (m64 < 0))) --q;
            return static_cast<i128>(q);
        }
        i128 q = n / m;
        if ((n % m != 0) && ((n < 0) != (m < 0))) --q;
        return q;
    };
    auto clampi = [](i128 v) { return static_cast<i64>(std::clamp<i128>(v, -kFar, kFar)); };
    if (a > 0) return {clampi(-floor_div(-b, a)), kFar};
    if (a < 0) return {-kFar, clampi(floor_div(b, a))};
    return b <= 0 ? Interval{-kFar, kFar} : Interval{1, 0};
}

Interval meet(Interval a, Interval b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

// Calls emit(x1, x2) for the parts of [a, b] (relative x) of row y_up that
// lie in the wedge.
template <typename Emit>
void wedge_parts(const Wedge& w, i64 yup, i64 a, i64 b, Emit&& emit) {
    if (a > b) return;
    const Interval seg{a, b};
    auto out = [&](Interval v) {
        if (v.lo <= v.hi) emit(v.lo, v.hi);
    };
    if (w.kind == Wedge::Full) return out(seg);
    const i128 y = yup;
    // cross(s, p) >= 0 and cross(p, e) >= 0 with p = (x, y).
    const Interval h1 = half_plane(-static_cast<i128>(w.sy), -static_cast<i128>(w.sx) * y);
    const Interval h2 = half_plane(static_cast<i128>(w.ey), static_cast<i128>(w.ex) * y);
    switch (w.kind) {
    case Wedge::Convex: return out(meet(seg, meet(h1, h2)));
    case Wedge::Reflex: {
        const Interval p = meet(seg, h1), q = meet(seg, h2);
        if (p.lo > p.hi) return out(q);
        if (q.lo > q.hi) return out(p);
        if (p.lo <= q.hi + 1 && q.lo <= p.hi + 1) return out({std::min(p.lo, q.lo), std::max(p.hi, q.hi)});
        out(p);
        return out(q);
    }
    case Wedge::Zero: {  // only the start ray
        const Interval h1r = half_plane(static_cast<i128>(w.sy), static_cast<i128>(w.sx) * y);
        const Interval ahead = half_plane(static_cast<i128>(w.sx), -static_cast<i128>(w.sy) * y);
        return out(meet(seg, meet(h1, meet(h1r, ahead))));
    }
    case Wedge::Full: break;
    }
}

// Visible rows of a shape reaching `reach` rows either side of the centre.
template <typename Row>
void for_rows(i64 cy, i64 reach, const ClipRect& clip, Row&& row) {
    const i64 top = std::max(-reach, clip.y1 - cy), bottom = std::min(reach, clip.y2 - cy);
    for (i64 dy = top; dy <= bottom; ++dy) row(dy);
}

struct Shape {
    i64 cx, cy;
    Radii r;
    Wedge wedge;
};

// Emits the clipped parts of the row segment [a, b] (relative) in the wedge.
template <typename Span>
void emit_segment(const Shape& sh, const ClipRect& clip, i64 dy, i64 a, i64 b, Span&& span) {
    a = std::max(a, clip.x1 - sh.cx);
    b = std::min(b, clip.x2 - sh.cx);
    wedge_parts(sh.wedge, -dy, a, b, [&](i64 x1, i64 x2) {
        span(static_cast<int>(sh.cy + dy), static_cast<int>(sh.cx + x1), static_cast<int>(sh.cx + x2));
    });
}

template <typename P>
void draw_outline(const BasicCanvas<P>& canvas, const Shape& sh, const DiskRows& rows, int thickness, std::uint32_t colour) {
    const ClipRect& clip = canvas.clip;
    const i64 reach = sh.r.ry + (thickness == 3 ? 1 : 0);
    auto span = [&canvas, colour](int y, int x1, int x2) { hspan(canvas, y, x1, x2, colour); };
    for_rows(sh.cy, reach, clip, [&](i64 dy) {
        const RowRun run = band_run(rows, dy < 0 ? -dy : dy, thickness);
        if (!run.any) return;
        if (run.lo == 0) {
            emit_segment(sh, clip, dy, -run.hi, run.hi, span);
        } else {
            emit_segment(sh, clip, dy, -run.hi, -run.lo, span);
            emit_segment(sh, clip, dy, run.lo, run.hi, span);
        }
    });
}

template <typename P>
void fill_inside(const BasicCanvas<P>& canvas, const Shape& sh, const DiskRows& rows, const FillStyle& style) {
    const ClipRect& clip = canvas.clip;
    const BasicFiller<P> fill(canvas, style);
    auto span = [&fill](int y, int x1, int x2) { fill.span(y, x1, x2); };
    for_rows(sh.cy, sh.r.ry, clip, [&](i64 dy) {
        const RowRun run = outline_run(rows.disk, dy < 0 ? -dy : dy);
        if (run.any && run.lo >= 1) emit_segment(sh, clip, dy, -(run.lo - 1), run.lo - 1, span);
    });
}

// The outline pixel nearest the point at parameter angle `deg`, y upwards.
void outline_point(Radii d, int deg, i64& px, i64& py) {
    const double a = static_cast<double>(((deg % 360) + 360) % 360) * M_PI / 180.0;
    const double tx = static_cast<double>(d.rx) * std::cos(a), ty = static_cast<double>(d.ry) * std::sin(a);
    const i64 row = std::llround(ty);
    double best = std::numeric_limits<double>::infinity();
    px = py = 0;
    for (i64 y = std::max(-d.ry, row - 2); y <= std::min(d.ry, row + 2); ++y) {
        const RowRun run = outline_run(d, y < 0 ? -y : y);
        if (!run.any) continue;
        const i64 segs[2][2] = {{run.lo, run.hi}, {-run.hi, -run.lo}};
        for (const auto& s : segs) {
            const i64 x = std::clamp(std::llround(tx), s[0], s[1]);
            const double ddx = static_cast<double>(x) - tx, ddy = static_cast<double>(y) - ty;
            const double dist = ddx * ddx + ddy * ddy;
            if (dist < best) {
                best = dist;
                px = x;
                py = y;
            }
        }
    }
}

Wedge make_wedge(Radii d, int start, int end) {
    Wedge w;
    outline_point(d, start, w.sx, w.sy);
    outline_point(d, end, w.ex, w.ey);
    i64 sweep = static_cast<i64>(end) - start;
    if (sweep >= 360) return w;  // Full
    sweep = ((sweep % 360) + 360) % 360;
    if (sweep == 0) {
        w.kind = Wedge::Zero;
        return w;
    }
    // Which side e lies on after both ends moved to pixels.
    const i128 cross = static_cast<i128>(w.sx) * w.ey - static_cast<i128>(w.sy) * w.ex;
    const i128 dot = static_cast<i128>(w.sx) * w.ex + static_cast<i128>(w.sy) * w.ey;
    if (cross > 0) w.kind = sweep > 270 ? Wedge::Full : Wedge::Convex;
    else if (cross < 0) w.kind = sweep < 90 ? Wedge::Zero : Wedge::Reflex;
    else if (dot < 0) w.kind = Wedge::Convex;
    else w.kind = sweep < 180 ? Wedge::Zero : Wedge::Full;
    return w;
}

// Radii up to this draw a whole thin outline inside the clip through
// small_outline; every product of its test fits 64 bits.
constexpr i64 kSmallRadius = 256;

// The rows of a whole outline one pixel thin, as draw_outline gives them,
// for radii up to kSmallRadius: without the general case's vector of
// widths, its 128-bit steps and its wedge, which a small circle paid for on
// every row. The same widths: row 0 reaches rx, and each row's is the
// widest that passes the disk's exact test, found by stepping in from the
// row below it, as Widths does. Calls run(dy, x1, x2) for each run of the
// outline, relative to the centre; no pixel is in two runs.
template <typename Run>
[[gnu::always_inline]] inline void small_outline_runs(i64 rx, i64 ry, Run&& run) {
    i64 width[kSmallRadius + 2];
    const i64 a2 = (2 * rx + 1) * (2 * rx + 1), b2 = (2 * ry + 1) * (2 * ry + 1);
    const i64 ab = a2 * b2;
    i64 x = rx;
    for (i64 y = 0; y <= ry; ++y) {
        const i64 limit = ab - 4 * y * y * a2;
        while (x > 0 && 4 * x * x * b2 > limit) --x;
        width[y] = x;
    }
    width[ry + 1] = -1;
    // Row y and, but for row 0, row -y: the outline's pixels [-hi, -lo] and
    // [lo, hi] of the row (one run when lo is 0).
    const auto row = [&](int dy, int lo, int hi) {
        if (lo == 0) {
            run(dy, -hi, hi);
        } else {
            run(dy, -hi, -lo);
            run(dy, lo, hi);
        }
    };
    for (int y = 0; y <= static_cast<int>(ry); ++y) {
        const int hi = static_cast<int>(width[y]);
        const int lo = static_cast<int>(std::min(width[y], width[y + 1] + 1));
        row(y, lo, hi);
        if (y > 0) row(-y, lo, hi);
    }
}

// A whole thin outline inside the clip, row by row.
template <typename P>
[[gnu::noinline]] void small_outline(const BasicCanvas<P>& canvas, const Curve& c, P colour) {
    const int cx = static_cast<int>(c.cx), cy = static_cast<int>(c.cy);
    small_outline_runs(c.rx, c.ry, [&](int dy, int x1, int x2) { hspan(canvas, cy + dy, cx + x1, cx + x2, colour); });
}

// Circles up to this radius are drawn from their pixels' offsets.
constexpr int kPointRadius = 16;

// The pixels of small_outline's circle of radius r as offsets from its
// centre in a page of one stride, worked out when a circle of that radius
// is first drawn on a page of that stride: a small circle's runs are a
// pixel or two long, and finding and filling them cost several times the
// stores of its pixels.
struct CirclePoints {
    std::size_t stride = 0;
    std::vector<std::ptrdiff_t> offsets;
};
CirclePoints g_circle_points[kPointRadius + 1];

[[gnu::noinline]] void find_circle_points(CirclePoints& t, int r, std::size_t stride) {
    t.stride = stride;
    t.offsets.clear();
    const auto s = static_cast<std::ptrdiff_t>(stride);
    small_outline_runs(r, r, [&](int dy, int x1, int x2) {
        for (int x = x1; x <= x2; ++x) t.offsets.push_back(dy * s + x);
    });
}

const std::vector<std::ptrdiff_t>& circle_points(int r, std::size_t stride) {
    CirclePoints& t = g_circle_points[r];
    if (t.stride != stride || t.offsets.empty()) [[unlikely]] find_circle_points(t, r, stride);
    return t.offsets;
}

template <typename P>
void small_circle(const BasicCanvas<P>& canvas, i64 cx, i64 cy, int r, P colour) {
    P* const centre = canvas.row(static_cast<int>(cy)) + cx;
    const std::vector<std::ptrdiff_t>& points = circle_points(r, canvas.stride);
    const std::ptrdiff_t* d = points.data();
    const std::size_t n = points.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {  // four a step: the loop's own count and test cost as much as a store
        centre[d[i]] = colour;
        centre[d[i + 1]] = colour;
        centre[d[i + 2]] = colour;
        centre[d[i + 3]] = colour;
    }
    for (; i < n; ++i) centre[d[i]] = colour;
}

// draw_curve's general case, out of the way of the small outlines': its
// registers and stack cost a small circle more than its test.
template <typename P>
[[gnu::noinline]] CurveEnds draw_any_curve(const BasicCanvas<P>& canvas, const Curve& curve, const Pen& outline,
                                           const FillStyle& fill) {
    Shape sh{curve.cx, curve.cy, {curve.rx, curve.ry}, {}};
    if (curve.full) {
        // outline_point at 0 degrees, without its search: row 0 of every
        // disk reaches rx (the outline's own pixel at distance 0), which no
        // other row's pixel is as near to.
        sh.wedge.sx = curve.rx;
        sh.wedge.sy = 0;
        sh.wedge.ex = sh.wedge.sx;
        sh.wedge.ey = sh.wedge.sy;
    } else {
        sh.wedge = make_wedge(sh.r, curve.start, curve.end);
    }
    const ClipRect& clip = canvas.clip;
    const i64 ry = curve.ry;
    // |dy| of the rows that can show: the outline reaches one row beyond
    // the disk when thick.
    const i64 top = std::max(-(ry + 1), clip.y1 - sh.cy), bottom = std::min(ry + 1, clip.y2 - sh.cy);
    if (top <= bottom) {
        const i64 from = top <= 0 && bottom >= 0 ? 0 : std::min(top < 0 ? -top : top, bottom < 0 ? -bottom : bottom);
        const i64 to = std::max(top < 0 ? -top : top, bottom < 0 ? -bottom : bottom);
        const DiskRows rows(sh.r, outline.thickness, from, to);
        if (curve.filled) fill_inside(canvas, sh, rows, fill);
        draw_outline(canvas, sh, rows, outline.thickness, outline.colour);
    }
    if (curve.radii_edges) {
        Pen pen;
        pen.colour = outline.colour;
        pen.thickness = outline.thickness;
        stroke_line(canvas, sh.cx, sh.cy, sh.cx + sh.wedge.sx, sh.cy - sh.wedge.sy, pen);
        stroke_line(canvas, sh.cx, sh.cy, sh.cx + sh.wedge.ex, sh.cy - sh.wedge.ey, pen);
    }
    return {sh.wedge.sx, sh.wedge.sy, sh.wedge.ex, sh.wedge.ey};
}

// A whole outline one pixel thin, small enough for small_outline's widths
// and inside the clip: by small_circle or small_outline, true; otherwise
// false, with nothing drawn.
template <typename P>
bool small_whole_outline(const BasicCanvas<P>& canvas, i64 cx, i64 cy, i64 rx, i64 ry, const Pen& outline) {
    const ClipRect& inside = canvas.clip;
    if (outline.thickness == 3 || rx > kSmallRadius || ry > kSmallRadius || cx - rx < inside.x1 ||
        cx + rx > inside.x2 || cy - ry < inside.y1 || cy + ry > inside.y2)
        return false;
    if (rx == ry && rx <= kPointRadius) {
        small_circle(canvas, cx, cy, static_cast<int>(rx), static_cast<P>(outline.colour));
    } else {
        Curve c;
        c.cx = cx;
        c.cy = cy;
        c.rx = rx;
        c.ry = ry;
        small_outline(canvas, c, static_cast<P>(outline.colour));
    }
    return true;
}

}  // namespace

template <typename P>
CurveEnds draw_curve(const BasicCanvas<P>& canvas, const Curve& curve, const Pen& outline, const FillStyle& fill) {
    if (curve.full && !curve.filled && !curve.radii_edges &&
        small_whole_outline(canvas, curve.cx, curve.cy, curve.rx, curve.ry, outline))
        return {curve.rx, 0, curve.rx, 0};
    return draw_any_curve(canvas, curve, outline, fill);
}

template <typename P>
void draw_whole_outline(const BasicCanvas<P>& canvas, i64 cx, i64 cy, i64 rx, i64 ry, const Pen& outline) {
    if (small_whole_outline(canvas, cx, cy, rx, ry, outline)) return;
    Curve c;
    c.cx = cx;
    c.cy = cy;
    c.rx = rx;
    c.ry = ry;
    c.full = true;
    draw_any_curve(canvas, c, outline, FillStyle{});
}

template CurveEnds draw_curve(const Canvas&, const Curve&, const Pen&, const FillStyle&);
template CurveEnds draw_curve(const Canvas32&, const Curve&, const Pen&, const FillStyle&);
template void draw_whole_outline(const Canvas&, i64, i64, i64, i64, const Pen&);
template void draw_whole_outline(const Canvas32&, i64, i64, i64, i64, const Pen&);

}  // namespace graph::detail
