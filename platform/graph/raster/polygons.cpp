// fillpoly: an even-odd scan fill of the rows the clip area shows, then the
// closed outline.
#include "raster.h"

#include <algorithm>
#include <vector>

namespace graph::detail {
namespace {

using i128 = __int128;

struct Edge {
    i64 top, bottom;  // rows top <= y < bottom
    i64 x0, dx, dy;   // x at row top, and the slope dx / dy (dy > 0)
};

struct Crossing {
    i64 floor;     // floor of the exact crossing
    double frac;   // its fraction, for ordering only
    bool exact;    // the crossing is a whole number
};

// Working memory, kept between calls and grown only when a bigger polygon
// than ever before comes (never past what the working memory allows).
std::vector<Edge>& edge_store() {
    static std::vector<Edge> v;
    return v;
}
std::vector<Crossing>& crossing_store() {
    static std::vector<Crossing> v;
    return v;
}

i128 floor_div(i128 a, i128 b) {  // b > 0
    i128 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

}  // namespace

template <typename P>
void scan_fill(const BasicCanvas<P>& canvas, std::span<const Point> pts, Origin origin, const FillStyle& style) {
    const ClipRect& clip = canvas.clip;
    std::vector<Edge>& edges = edge_store();
    std::vector<Crossing>& xs = crossing_store();
    edges.clear();
    xs.clear();
    const std::size_t n = pts.size();
    i64 ymin = 0, ymax = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        i64 x0 = origin.x + a.x, y0 = origin.y + a.y, x1 = origin.x + b.x, y1 = origin.y + b.y;
        if (y0 == y1) continue;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        ymin = edges.empty() ? y0 : std::min(ymin, y0);
        ymax = edges.empty() ? y1 : std::max(ymax, y1);
        edges.push_back({y0, y1, x0, x1 - x0, y1 - y0});
    }
    const i64 first = std::max<i64>(ymin, clip.y1), last = std::min<i64>(ymax - 1, clip.y2);
    const BasicFiller<P> fill(canvas, style);
    for (i64 y = first; y <= last; ++y) {
        xs.clear();
        for (const Edge& e : edges) {
            if (y < e.top || y >= e.bottom) continue;
            const i128 num = static_cast<i128>(e.x0) * e.dy + static_cast<i128>(y - e.top) * e.dx;
            const i128 f = floor_div(num, e.dy);
            const i128 rem = num - f * e.dy;
            xs.push_back({static_cast<i64>(f), static_cast<double>(rem) / static_cast<double>(e.dy), rem == 0});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) {
            return a.floor != b.floor ? a.floor < b.floor : a.frac < b.frac;
        });
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Pixel centres on or between the two crossings.
            const i64 l = std::max<i64>(xs[k].floor + (xs[k].exact ? 0 : 1), clip.x1);
            const i64 r = std::min<i64>(xs[k + 1].floor, clip.x2);
            if (l <= r) fill.span(static_cast<int>(y), static_cast<int>(l), static_cast<int>(r));
        }
    }
}

template <typename P>
void outline_polygon(const BasicCanvas<P>& canvas, std::span<const Point> points, Origin origin, const Pen& pen) {
    if (points.size() == 1) {
        const i64 x = origin.x + points[0].x, y = origin.y + points[0].y;
        stroke_line(canvas, x, y, x, y, pen);
        return;
    }
    Pen edge = pen;
    edge.skip_last = true;  // the next edge starts there
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        stroke_line(canvas, origin.x + a.x, origin.y + a.y, origin.x + b.x, origin.y + b.y, edge);
    }
}

template <typename P>
void outline_polyline(const BasicCanvas<P>& canvas, std::span<const Point> points, Origin origin, const Pen& pen) {
    Pen edge = pen;
    const std::size_t n = points.size();
    const bool closed = n > 2 && points[0].x == points[n - 1].x && points[0].y == points[n - 1].y;
    for (std::size_t i = 0; i + 1 < n || i == 0; ++i) {
        const Point& a = points[i];
        const Point& b = points[std::min(i + 1, n - 1)];
        // Inner vertices start the next line, and a closed outline's last
        // point is its first: each pixel once, as xor needs.
        edge.skip_last = i + 2 < n || closed;
        stroke_line(canvas, origin.x + a.x, origin.y + a.y, origin.x + b.x, origin.y + b.y, edge);
    }
}

#define DOSGRAPH_POLYGONS(C)                                                                                \
    template void scan_fill(const C&, std::span<const Point>, Origin, const FillStyle&);                    \
    template void outline_polygon(const C&, std::span<const Point>, Origin, const Pen&);                    \
    template void outline_polyline(const C&, std::span<const Point>, Origin, const Pen&);
DOSGRAPH_POLYGONS(Canvas)
DOSGRAPH_POLYGONS(Canvas32)
#undef DOSGRAPH_POLYGONS

}  // namespace graph::detail
