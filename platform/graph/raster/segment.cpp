// The line rasterizer: clips a segment of any length to a rectangle in
// closed form (no stepping through the invisible part), then runs an
// integer Bresenham loop over the visible steps.
#include "raster.h"

#include <algorithm>
#include <cstring>

namespace graph::detail {
namespace {

using i128 = __int128;

i128 floor_div(i128 a, i128 b) {  // b > 0
    i128 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}
i128 ceil_div(i128 a, i128 b) { return -floor_div(-a, b); }  // b > 0

// The visible steps of one segment, ready for the inner loop.
template <typename P>
struct Run {
    P* p;                  // first visible pixel
    std::ptrdiff_t major;  // pointer step along the major axis
    std::ptrdiff_t minor;  // pointer step across it
    i64 count;             // visible pixels
    i64 err, derr, wrap;   // Bresenham error, its step and its limit
    unsigned phase;        // step number of the first visible pixel, mod 16
};

// Draws a clipped run. Callers clip.
template <bool Xor, bool Styled, typename P>
void run_line(Run<P> r, P colour, std::uint16_t bits) {
    P* p = r.p;
    i64 err = r.err;
    unsigned ph = r.phase;
    for (i64 n = r.count; n > 0; --n) {
        if (!Styled || ((bits >> (15 - (ph & 15))) & 1)) {
            if (Xor) *p ^= colour;
            else *p = colour;
        }
        if (Styled) ++ph;
        p += r.major;
        err += r.derr;
        if (err >= r.wrap) {
            err -= r.wrap;
            p += r.minor;
        }
    }
}

// Works out the visible part of (x1, y1)-(x2, y2) inside the clip. False when
// nothing of it shows.
template <typename P>
[[gnu::noinline]] bool clip_general(const BasicCanvas<P>& canvas, i64 x1, i64 y1, i64 x2, i64 y2, bool skip_last,
                                    Run<P>& out) {
    const ClipRect& c = canvas.clip;
    const i64 adx = x2 >= x1 ? x2 - x1 : x1 - x2;
    const i64 ady = y2 >= y1 ? y2 - y1 : y1 - y2;
    const bool xmajor = adx >= ady;
    // Major axis m, minor axis q; both as offsets from the first point.
    const i64 n = xmajor ? adx : ady;
    const i64 dn = xmajor ? ady : adx;
    const i64 m0 = xmajor ? x1 : y1, q0 = xmajor ? y1 : x1;
    const int sm = (xmajor ? x2 >= x1 : y2 >= y1) ? 1 : -1;
    const int sq = (xmajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
    const i64 mlo = xmajor ? c.x1 : c.y1, mhi = xmajor ? c.x2 : c.y2;
    const i64 qlo = xmajor ? c.y1 : c.x1, qhi = xmajor ? c.y2 : c.x2;
    const std::ptrdiff_t w = static_cast<std::ptrdiff_t>(canvas.stride);
    if (skip_last && n == 0) return false;

    // Steps whose major coordinate is visible.
    i128 i0 = 0, i1 = n;
    if (skip_last) i1 = n - 1;
    if (sm > 0) {
        i0 = std::max<i128>(i0, static_cast<i128>(mlo) - m0);
        i1 = std::min<i128>(i1, static_cast<i128>(mhi) - m0);
    } else {
        i0 = std::max<i128>(i0, static_cast<i128>(m0) - mhi);
        i1 = std::min<i128>(i1, static_cast<i128>(m0) - mlo);
    }
    if (i0 > i1) return false;
    // Minor offsets that are visible, then the steps that have them:
    // offset(i) = floor((2*i*dn + n) / (2n)) is nondecreasing in i.
    i128 qa = sq > 0 ? static_cast<i128>(qlo) - q0 : static_cast<i128>(q0) - qhi;
    i128 qb = sq > 0 ? static_cast<i128>(qhi) - q0 : static_cast<i128>(q0) - qlo;
    qa = std::max<i128>(qa, 0);
    qb = std::min<i128>(qb, dn);
    if (qa > qb) return false;
    if (dn > 0) {
        const i128 two_n = 2 * static_cast<i128>(n), two_dn = 2 * static_cast<i128>(dn);
        if (qa > 0) i0 = std::max(i0, ceil_div(two_n * qa - n, two_dn));
        if (qb < dn) i1 = std::min(i1, ceil_div(two_n * (qb + 1) - n, two_dn) - 1);
        if (i0 > i1) return false;
    }
    const i64 two_n = 2 * n;
    i64 q = 0, err = 0;
    if (n > 0 && i0 == 0) {
        // The line starts inside: num = n, so no division (a 128-bit one
        // costs about a tenth of drawing a line of 200 pixels).
        err = n;
    } else if (n > 0) {
        const i128 num = 2 * i0 * dn + n;
        q = static_cast<i64>(num / two_n);
        err = static_cast<i64>(num % two_n);
    }
    const i64 m = m0 + sm * static_cast<i64>(i0);
    const i64 qq = q0 + sq * q;
    const i64 x = xmajor ? m : qq, y = xmajor ? qq : m;
    out.p = canvas.pixels + y * w + x;
    out.major = xmajor ? sm : sm * w;
    out.minor = xmajor ? sq * w : sq;
    out.count = static_cast<i64>(i1 - i0) + 1;
    out.err = err;
    out.derr = 2 * dn;
    out.wrap = two_n > 0 ? two_n : 1;
    out.phase = static_cast<unsigned>(static_cast<i64>(i0 & 15));
    return true;
}

// The same for a segment with both ends inside the clip: every step shows,
// from the first. Without the general case's 128-bit bounds, which cost a
// short line as much as drawing it.
template <typename P>
bool clip_segment(const BasicCanvas<P>& canvas, i64 x1, i64 y1, i64 x2, i64 y2, bool skip_last, Run<P>& out) {
    const ClipRect& c = canvas.clip;
    if (!c.contains(x1, y1) || !c.contains(x2, y2)) return clip_general(canvas, x1, y1, x2, y2, skip_last, out);
    const i64 adx = x2 >= x1 ? x2 - x1 : x1 - x2;
    const i64 ady = y2 >= y1 ? y2 - y1 : y1 - y2;
    const bool xmajor = adx >= ady;
    const i64 n = xmajor ? adx : ady;
    const i64 dn = xmajor ? ady : adx;
    if (skip_last && n == 0) return false;
    const std::ptrdiff_t sm = (xmajor ? x2 >= x1 : y2 >= y1) ? 1 : -1;
    const std::ptrdiff_t sq = (xmajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
    const std::ptrdiff_t w = static_cast<std::ptrdiff_t>(canvas.stride);
    out.p = canvas.pixels + y1 * w + x1;
    out.major = xmajor ? sm : sm * w;
    out.minor = xmajor ? sq * w : sq;
    out.count = skip_last ? n : n + 1;
    out.err = n;
    out.derr = 2 * dn;
    out.wrap = n > 0 ? 2 * n : 1;
    out.phase = 0;
    return true;
}

template <typename P>
void draw_one(const BasicCanvas<P>& canvas, i64 x1, i64 y1, i64 x2, i64 y2, const Pen& pen) {
    Run<P> r;
    if (!clip_segment(canvas, x1, y1, x2, y2, pen.skip_last, r)) return;
    const bool styled = pen.bits != 0xFFFF;
    const auto colour = static_cast<P>(pen.colour);
    if (!pen.xor_mode && !styled && r.major == 1 && r.derr == 0) {
        fill_run(r.p, static_cast<std::size_t>(r.count), colour);
    } else if (!pen.xor_mode && !styled && r.major == -1 && r.derr == 0) {
        fill_run(r.p - (r.count - 1), static_cast<std::size_t>(r.count), colour);
    } else if (pen.xor_mode) {
        if (styled) run_line<true, true>(r, colour, pen.bits);
        else run_line<true, false>(r, colour, pen.bits);
    } else {
        if (styled) run_line<false, true>(r, colour, pen.bits);
        else run_line<false, false>(r, colour, pen.bits);
    }
}

}  // namespace

template <typename P>
void stroke_line(const BasicCanvas<P>& canvas, i64 x1, i64 y1, i64 x2, i64 y2, const Pen& pen) {
    if (pen.thickness != 3) {
        draw_one(canvas, x1, y1, x2, y2, pen);
        return;
    }
    const i64 adx = x2 >= x1 ? x2 - x1 : x1 - x2;
    const i64 ady = y2 >= y1 ? y2 - y1 : y1 - y2;
    const bool xmajor = adx >= ady;
    for (i64 o = -1; o <= 1; ++o) {
        if (xmajor) draw_one(canvas, x1, y1 + o, x2, y2 + o, pen);
        else draw_one(canvas, x1 + o, y1, x2 + o, y2, pen);
    }
}

template <typename P>
void plot_line(const BasicCanvas<P>& canvas, int x1, int y1, int x2, int y2, std::uint32_t colour) {
    Pen pen;
    pen.colour = colour & canvas.colour_mask;
    draw_one(canvas, x1, y1, x2, y2, pen);
}

template void stroke_line(const Canvas&, i64, i64, i64, i64, const Pen&);
template void stroke_line(const Canvas32&, i64, i64, i64, i64, const Pen&);
template void plot_line(const Canvas&, int, int, int, int, std::uint32_t);
template void plot_line(const Canvas32&, int, int, int, int, std::uint32_t);

}  // namespace graph::detail
