// Polygon and flood fills: both work in bounded memory that
// setgraphbufsize sets, and report running out of it.
#include "entry.h"

#include "driver/trace.h"

namespace graph {

using namespace detail;

void fillpoly(std::span<const Point> points) {
    if (graphics_open() && !points.empty()) {
        const Canvas c = canvas();
        const Origin o = origin();
        // One or two points enclose no area, so they skip the fill and get only the outline.
        if (points.size() >= 3) {
            // The most points the scan accepts; a larger polygon sets grNoScanMem and stays
            // unfilled, yet is still outlined.
            const std::size_t room = S().bufsize / kScanBytesPerPoint;
            if (points.size() > room) fail(grNoScanMem);
            else scan_fill(c, points, o, fill_style());
        }
        outline_polygon(c, points, o, line_pen(true));
        pixels_changed();
    }
    if (trace::on()) trace::Line("fillpoly").arg(static_cast<int>(points.size())).points(points);
}

void floodfill(int x, int y, int border) {
    if (graphics_open()) {
        const Canvas c = canvas();
        const Origin o = origin();
        const i64 sx = o.x + x, sy = o.y + y;
        // Tested on the 64-bit sums, so the casts to int below lose nothing; a seed outside the
        // clip fills nothing and sets no error.
        if (sx >= c.clip.x1 && sx <= c.clip.x2 && sy >= c.clip.y1 && sy <= c.clip.y2) {
            const auto wall = static_cast<std::uint8_t>(border & c.colour_mask);
            const FloodResult r =
                flood_fill(c, static_cast<int>(sx), static_cast<int>(sy), wall, fill_style(), S().bufsize);
            if (r == FloodResult::OutOfMemory) fail(grNoFloodMem);
            // OutOfMemory also differs from Nothing, so a fill cut short still marks the page as
            // changed.
            if (r != FloodResult::Nothing) pixels_changed();
        }
    }
    if (trace::on()) trace::Line("floodfill").arg(x).arg(y).arg(border);
}

}  // namespace graph
