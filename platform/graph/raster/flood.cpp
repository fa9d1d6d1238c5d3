// floodfill: a span fill with a bounded stack. A bit map of the pixels
// already filled (not the page colours) decides what is left to do, so
// patterns with holes and a fill colour equal to the border still finish.
#include "raster.h"

#include "../driver/trace.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace graph::detail {
namespace {

// One filled run of row y - dy whose neighbours in row y are still to be
// looked at. Coordinates fit 16 bits (modes are at most 8192 wide).
struct Pending {
    std::uint16_t y, x1, x2;
    std::int16_t dy;
};
static_assert(sizeof(Pending) == 8);

constexpr unsigned kMinFloodBytes = 64;

// Kept between calls: the stack grows up to the budget, the map is sized
// per mode and all clear between calls.
struct FloodMemory {
    std::vector<Pending> stack;
    std::vector<std::uint64_t> done;
    int width = 0, height = 0;
};

FloodMemory& memory() {
    static FloodMemory m;
    return m;
}

class Flood {
public:
    Flood(std::uint8_t border, const ClipRect& clip)
        : m_(memory()), page_(S().act), border_(border), clip_(clip), w_(S().width),
          room_(std::max(S().bufsize, kMinFloodBytes) / sizeof(Pending)) {
        const State& s = S();
        if (m_.width != s.width || m_.height != s.height) {
            m_.done.assign((static_cast<std::size_t>(s.width) * s.height + 63) / 64, 0);
            m_.width = s.width;
            m_.height = s.height;
        }
        m_.stack.clear();
        done_ = m_.done.data();
    }

    ~Flood() {  // leave the map clear for the next call
        if (top_ > bottom_) return;
        const std::size_t from = static_cast<std::size_t>(top_) * w_ / 64;
        const std::size_t to = (static_cast<std::size_t>(bottom_ + 1) * w_ + 63) / 64;
        std::memset(m_.done.data() + from, 0, (to - from) * sizeof(std::uint64_t));
    }

    // False when the stack ran out.
    bool run(int x, int y) {
        int l = x, r = x;
        extend(y, l, r);
        paint(y, l, r);
        if (!push(y + 1, l, r, 1) || !push(y - 1, l, r, -1)) return false;
        while (!m_.stack.empty()) {
            const Pending p = m_.stack.back();
            m_.stack.pop_back();
            if (!scan(p.y, p.x1, p.x2, p.dy)) return false;
        }
        return true;
    }

    bool open(int x, int y) const { return open_at(static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(x)); }

private:
    bool open_at(std::size_t i) const { return page_[i] != border_ && !((done_[i >> 6] >> (i & 63)) & 1); }

    void extend(int y, int& l, int& r) const {
        const std::size_t row = static_cast<std::size_t>(y) * w_;
        while (l > clip_.x1 && open_at(row + static_cast<std::size_t>(l - 1))) --l;
        while (r < clip_.x2 && open_at(row + static_cast<std::size_t>(r + 1))) ++r;
    }

    void paint(int y, int l, int r) {
        fill_.span(y, l, r);
        std::uint64_t* done = done_;
        std::size_t a = static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(l);
        const std::size_t b = static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(r);
        for (; a <= b && (a & 63); ++a) done[a >> 6] |= std::uint64_t{1} << (a & 63);
        for (; a + 63 <= b; a += 64) done[a >> 6] = ~std::uint64_t{0};
        for (; a <= b; ++a) done[a >> 6] |= std::uint64_t{1} << (a & 63);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }

    bool push(int y, int x1, int x2, int dy) {
        if (y < clip_.y1 || y > clip_.y2) return true;
        if (m_.stack.size() >= room_) return false;
        m_.stack.push_back({static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x1),
                            static_cast<std::uint16_t>(x2), static_cast<std::int16_t>(dy)});
        return true;
    }

    // Fills every open run of row y that touches [x1, x2], the run of row
    // y - dy just filled, and queues the rows beyond.
    bool scan(int y, int x1, int x2, int dy) {
        const std::size_t row = static_cast<std::size_t>(y) * w_;
        for (int x = x1; x <= x2; ++x) {
            if (!open_at(row + static_cast<std::size_t>(x))) continue;
            int l = x, r = x;
            extend(y, l, r);
            paint(y, l, r);
            if (!push(y + dy, l, r, dy)) return false;
            if (l < x1 && !push(y - dy, l, x1 - 1, -dy)) return false;
            if (r > x2 && !push(y - dy, x2 + 1, r, -dy)) return false;
            x = r + 1;
        }
        return true;
    }

    FloodMemory& m_;
    const std::uint8_t* const page_;
    std::uint64_t* done_ = nullptr;
    const std::uint8_t border_;
    const ClipRect clip_;
    const std::size_t w_;
    const std::size_t room_;
    const Filler fill_;
    int top_ = 1 << 30, bottom_ = -1;
};

}  // namespace
}  // namespace graph::detail

namespace graph {

using namespace detail;

void floodfill(int x, int y, int border) {
    if (can_draw()) {
        const ClipRect clip = clip_rect();
        const i64 sx = screen_x(x), sy = screen_y(y);
        if (sx >= clip.x1 && sx <= clip.x2 && sy >= clip.y1 && sy <= clip.y2) {
            Flood flood(static_cast<std::uint8_t>(border & S().colour_mask), clip);
            const int px = static_cast<int>(sx), py = static_cast<int>(sy);
            if (flood.open(px, py)) {
                if (!flood.run(px, py)) fail(-7);
                pixels_changed();
            }
        }
    }
    if (trace::on()) trace::Line("floodfill").arg(x).arg(y).arg(border);
}

}  // namespace graph
