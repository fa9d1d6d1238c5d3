// Pages, viewports, pixels, lines, areas, curves and images.
#include "classic.h"

#include "api/pixels.h"
#include "image_layout.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

using classic::given;

namespace {

// numpoints pairs of x, y; false (and grError) when they cannot be read.
bool read_points(int numpoints, const int* xy, std::vector<graph::Point>& pts) {
    // given(nullptr) makes grError pending and returns false in one step. A count of 0 needs no
    // array: the list stays empty and the library call decides what that means.
    if (numpoints < 0 || (numpoints > 0 && !xy)) return given(nullptr);
    // Only after the check above, since a negative count would turn into a huge size.
    pts.reserve(static_cast<std::size_t>(numpoints));
    // Point i lies at xy[2 * i] and the int after it, so the caller's array must hold twice
    // numpoints ints.
    for (int i = 0; i < numpoints; ++i) pts.push_back({xy[2 * i], xy[2 * i + 1]});
    return true;
}

}  // namespace

void setactivepage(int page) { graph::setactivepage(page); }
void setvisualpage(int page) { graph::setvisualpage(page); }
void setviewport(int left, int top, int right, int bottom, int clip) {
    graph::setviewport(left, top, right, bottom, clip != 0);
}

void getviewsettings(struct viewporttype* viewport) {
    // For a null pointer, grError is pending and nothing is written.
    if (!given(viewport)) return;
    const graph::ViewPort v = graph::getviewsettings();
    *viewport = {v.x1, v.y1, v.x2, v.y2, v.clip ? 1 : 0};
}

void clearviewport(void) { graph::clearviewport(); }
void cleardevice(void) { graph::cleardevice(); }
// The single pixels' body itself, not a jump on to the C++ entry point.
void putpixel(int x, int y, int color) { graph::detail::putpixel_call(x, y, color); }
unsigned getpixel(int x, int y) { return static_cast<unsigned>(graph::detail::getpixel_call(x, y)); }

void moveto(int x, int y) { graph::moveto(x, y); }
void moverel(int dx, int dy) { graph::moverel(dx, dy); }
void lineto(int x, int y) { graph::lineto(x, y); }
void linerel(int dx, int dy) { graph::linerel(dx, dy); }
int getx(void) { return graph::getx(); }
int gety(void) { return graph::gety(); }
void line(int x1, int y1, int x2, int y2) { graph::line(x1, y1, x2, y2); }
void rectangle(int left, int top, int right, int bottom) { graph::rectangle(left, top, right, bottom); }

void drawpoly(int numpoints, const int* polypoints) {
    std::vector<graph::Point> pts;
    // Points that cannot be read draw nothing, and the pending grError tells the program why.
    if (read_points(numpoints, polypoints, pts)) graph::drawpoly(pts);
}

void bar(int left, int top, int right, int bottom) { graph::bar(left, top, right, bottom); }
void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    // Any nonzero topflag asks for the top, as any nonzero clip does in setviewport.
    graph::bar3d(left, top, right, bottom, depth, topflag != 0);
}
void circle(int x, int y, int radius) { graph::circle(x, y, radius); }
void arc(int x, int y, int stangle, int endangle, int radius) { graph::arc(x, y, stangle, endangle, radius); }
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    graph::ellipse(x, y, stangle, endangle, xradius, yradius);
}
void fillellipse(int x, int y, int xradius, int yradius) { graph::fillellipse(x, y, xradius, yradius); }
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    graph::sector(x, y, stangle, endangle, xradius, yradius);
}
void pieslice(int x, int y, int stangle, int endangle, int radius) {
    graph::pieslice(x, y, stangle, endangle, radius);
}

void getarccoords(struct arccoordstype* arccoords) {
    if (!given(arccoords)) return;
    const graph::ArcCoords a = graph::getarccoords();
    *arccoords = {a.x, a.y, a.xstart, a.ystart, a.xend, a.yend};
}

void fillpoly(int numpoints, const int* polypoints) {
    std::vector<graph::Point> pts;
    // The points are a copy, which lasts until the call returns; the caller's array is only read.
    if (read_points(numpoints, polypoints, pts)) graph::fillpoly(pts);
}

void floodfill(int x, int y, int border) { graph::floodfill(x, y, border); }

unsigned imagesize(int left, int top, int right, int bottom) { return graph::imagesize(left, top, right, bottom); }

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    if (!given(bitmap)) return;
    // The classic promise: the buffer holds imagesize(left, top, right,
    // bottom) bytes. A rectangle too large for an image is refused whatever
    // the size, so the buffer is then left alone.
    const long long w = right > left ? 1LL * right - left + 1 : 1LL * left - right + 1;
    // The corners may come in either order: top 10 and bottom 3 give a height of 8. The 1LL widens
    // the sum before the subtraction, so far-apart ints cannot overflow.
    const long long h = bottom > top ? 1LL * bottom - top + 1 : 1LL * top - bottom + 1;
    // Tested before bytes() is asked, so the size is worked out only for sides within the limit.
    const bool fits = w <= graph::image_layout::kMaxSide && h <= graph::image_layout::kMaxSide;
    const std::size_t size =
        fits ? graph::image_layout::bytes(static_cast<std::size_t>(w), static_cast<std::size_t>(h)) : 0;
    // The span's length comes from the corners, not from the buffer, whose real size cannot be
    // known here. For a rectangle that does not fit, it is empty.
    graph::getimage(left, top, right, bottom, std::span(static_cast<std::uint8_t*>(bitmap), size));
}

void putimage(int left, int top, const void* bitmap, int op) {
    if (!given(bitmap)) return;
    const auto* bytes = static_cast<const std::uint8_t*>(bitmap);
    // The caller gives no length, so bytes_of works it out from the bitmap itself. The buffer must
    // therefore already hold an image laid out as getimage stores it; other contents would give a
    // meaningless length.
    graph::putimage(left, top, std::span(bytes, graph::image_layout::bytes_of(bytes)), op);
}
