// floodfill: a span fill with a bounded stack. A bit map of the pixels
// already filled (not the page colours) decides what is left to do, so
// patterns with holes and a fill colour equal to the border still finish.
// The map also lets the fill finish when the stack is full: a span that
// finds no room is dropped, and only a rectangle around the dropped spans
// is remembered; once the stack is empty the fill looks through that
// rectangle for open pixels next to filled ones and carries on from each. The budget thus
// bounds the pending spans, not the figures that can be filled.
#include "raster.h"

#include <algorithm>
#include <bit>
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
static_assert(sizeof(Pending) == kFloodBytesPerSpan);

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

// Bit k set when pixel i + k (k < 8) is not the border: eight bytes at a
// time, so the border rows a maze's corridors run between cost little.
// Little-endian only; other machines take one pixel at a time.
constexpr bool kWordScan = std::endian::native == std::endian::little;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;

inline unsigned not_border8(const std::uint8_t* p, std::uint64_t border8) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    v ^= border8;
    const std::uint64_t nonzero = (((v & kLow7) + kLow7) | v) & kHigh;
    // Gathers the high bit of byte k into bit 56 + k; no two terms meet.
    return static_cast<unsigned>(((nonzero >> 7) * 0x0102040810204080ull) >> 56);
}

// The same for true-colour pages, a pixel at a time (the compiler makes
// vector compares of it).
inline unsigned not_border8(const std::uint32_t* p, std::uint64_t border) {
    unsigned m = 0;
    for (unsigned k = 0; k < 8; ++k) m |= unsigned{p[k] != static_cast<std::uint32_t>(border)} << k;
    return m;
}
inline bool no_border64(const std::uint32_t* p, std::uint64_t border) {
    bool any = false;
    for (int k = 0; k < 64; ++k) any |= p[k] == static_cast<std::uint32_t>(border);
    return !any;
}

// The border as the word the scans compare with: in each byte of a
// palette page's word, as it is for a true-colour page's pixels.
inline std::uint64_t border_word(std::uint8_t border) { return broadcast(border); }
inline std::uint64_t border_word(std::uint32_t border) { return border; }

// True when none of the 64 pixels from p on is the border: long open runs
// are crossed a block at a time, with one test for each eight pixels.
inline bool no_border64(const std::uint8_t* p, std::uint64_t border8) {
    std::uint64_t any = 0;
    for (int k = 0; k < 64; k += 8) {
        std::uint64_t v;
        std::memcpy(&v, p + k, sizeof v);
        v ^= border8;
        any |= (v - 0x0101010101010101ull) & ~v;  // high bit set in (at least) the first zero byte
    }
    return (any & kHigh) == 0;
}

// Bits i..i+63 of the map; the map has a word to spare at its end.
inline std::uint64_t done64(const std::uint64_t* done, std::size_t i) {
    const unsigned s = i & 63;
    const std::uint64_t low = done[i >> 6] >> s;
    return s ? low | done[(i >> 6) + 1] << (64 - s) : low;
}

// Bits i..i+7 of the map, from its two words with no branch; the map has
// a word to spare at its end.
inline unsigned done8(const std::uint64_t* done, std::size_t i) {
    const unsigned s = i & 63;
    const std::uint64_t low = done[i >> 6] >> s, high = (done[(i >> 6) + 1] << 1) << (63 - s);
    return static_cast<unsigned>((low | high) & 0xFF);
}

// Sets bits a..b (a <= b) of the map: a mask or two for a short run, no
// loop over its pixels whose end the branch predictor would have to guess.
inline void mark(std::uint64_t* done, std::size_t a, std::size_t b) {
    const std::size_t first = a >> 6, last = b >> 6;
    const std::uint64_t from_a = ~std::uint64_t{0} << (a & 63), to_b = ~std::uint64_t{0} >> (63 - (b & 63));
    if (first == last) {
        done[first] |= from_a & to_b;
        return;
    }
    done[first] |= from_a;
    for (std::size_t k = first + 1; k < last; ++k) done[k] = ~std::uint64_t{0};
    done[last] |= to_b;
}

// A run open on past column l (or r) of the row goes on 64 pixels at a time
// while it can, to no further than the clip edge x1 (or x2). Out of line:
// in a maze runs this long are few, and the fill's loop keeps its registers.
template <typename P>
[[gnu::noinline]] int long_run_left(const P* page, std::uint64_t border8, std::size_t row, int l, int x1) {
    while (l - 64 >= x1 && no_border64(page + row + static_cast<std::size_t>(l - 64), border8)) l -= 64;
    return l;
}
template <typename P>
[[gnu::noinline]] int long_run_right(const P* page, std::uint64_t border8, std::size_t row, int r, int x2) {
    while (r + 64 <= x2 && no_border64(page + row + static_cast<std::size_t>(r + 1), border8)) r += 64;
    return r;
}

template <typename P>
class Flood {
public:
    // The map is indexed like the page, row by row at the canvas's stride.
    Flood(const BasicCanvas<P>& canvas, P border, const FillStyle& style, unsigned budget)
        : m_(memory()), page_(canvas.pixels), border_(border), clip_(canvas.clip), w_(canvas.stride),
          room_(budget / sizeof(Pending)), fill_(canvas, style) {
        const int stride = static_cast<int>(canvas.stride);
        if (m_.width != stride || m_.height != canvas.height) {
            // One word more than the pixels need: the rescan reads 64 bits
            // from any pixel of the page.
            m_.done.assign((canvas.stride * static_cast<std::size_t>(canvas.height) + 63) / 64 + 1, 0);
            m_.width = stride;
            m_.height = canvas.height;
        }
    }

    ~Flood() {  // leave the map clear for the next call
        if (top_ > bottom_) return;
        const std::size_t from = static_cast<std::size_t>(top_) * w_ / 64;
        const std::size_t to = (static_cast<std::size_t>(bottom_ + 1) * w_ + 63) / 64;
        std::memset(m_.done.data() + from, 0, (to - from) * sizeof(std::uint64_t));
    }

    bool open(int x, int y) const {
        return open_at(page_, m_.done.data(), border_, static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(x));
    }

    // False when the budget holds not even one pending span: nothing can be
    // filled then.
    bool fits() const { return room_ > 0; }

    // Everything the loop touches is held in locals: the page stores are
    // byte stores, which the compiler must assume can change any member or
    // vector it would read back. The members it does write (the spans it
    // drops) are written only when the stack is full.
    void run(int x, int y) { fill_.solid() ? run_as<true>(x, y) : run_as<false>(x, y); }

private:
    // Built once for solid fills, which store their runs here, and once for
    // patterns: the loop then tests nothing about the style.
    template <bool Solid>
    void run_as(int x, int y) {
        P* const page = page_;
        std::uint64_t* const done = m_.done.data();
        const std::uint64_t border8 = border_word(border_);
        const P border = border_;
        const int cx1 = clip_.x1, cx2 = clip_.x2, cy1 = clip_.y1;
        const unsigned rows = static_cast<unsigned>(clip_.y2 - clip_.y1);
        const std::size_t w = w_;
        const BasicFiller<P>& fill = fill_;
        const std::uint32_t colour4 = sizeof(P) == 1 ? fill.solid_colour() * 0x01010101u : fill.solid_colour();
        Pending* stack = m_.stack.data();
        std::size_t size = 0, cap = std::min(m_.stack.size(), room_);
        int top = top_, bottom = bottom_;

        const auto open8 = [&](std::size_t i) { return not_border8(page + i, border8) & ~done8(done, i) & 0xFFu; };
        // The ends of the run through an open pixel: one pixel at a time
        // first (most runs of a narrow area end at once), then eight at a
        // time, and past eight open ones 64 at a time. Past the first pixel
        // only the page is looked at: every run filled so far was extended
        // to its border or the clip, so next to an open pixel not yet
        // filled no pixel is filled. (The first pixel needs the map no more
        // than the rest, but with its test there the loop runs measurably
        // faster through a maze.)
        const auto extend = [&](std::size_t row, int& l, int& r) {
            while (l > cx1 && open_at(page, done, border, row + static_cast<std::size_t>(l - 1))) {
                --l;
                if (kWordScan && l - 8 >= cx1) {
                    const unsigned m = not_border8(page + row + static_cast<std::size_t>(l - 8), border8);
                    if (m != 0xFF) {
                        l -= std::countl_one(static_cast<std::uint8_t>(m));
                        break;
                    }
                    l -= 8;
                    l = long_run_left(page, border8, row, l, cx1);
                }
            }
            while (r < cx2 && open_at(page, done, border, row + static_cast<std::size_t>(r + 1))) {
                ++r;
                if (kWordScan && r + 8 <= cx2) {
                    const unsigned m = not_border8(page + row + static_cast<std::size_t>(r + 1), border8);
                    if (m != 0xFF) {
                        r += std::countr_one(m);
                        break;
                    }
                    r += 8;
                    r = long_run_right(page, border8, row, r, cx2);
                }
            }
        };
        const auto paint = [&](std::size_t row, int py, int l, int r) {
            if constexpr (Solid && sizeof(P) != 1) {
                fill_words(page + row + static_cast<std::size_t>(l), static_cast<std::size_t>(r - l + 1), colour4);
            } else if constexpr (Solid) {
                // Short runs as two overlapping stores (or three bytes),
                // not a loop whose end the branch predictor would guess.
                std::uint8_t* const p = page + row + static_cast<std::size_t>(l);
                const std::size_t n = static_cast<std::size_t>(r - l + 1);
                if (n > 8) {
                    std::memset(p, static_cast<int>(colour4 & 0xFF), n);
                } else if (n >= 4) {
                    std::memcpy(p, &colour4, 4);
                    std::memcpy(p + n - 4, &colour4, 4);
                } else {
                    const auto c = static_cast<std::uint8_t>(colour4);
                    p[0] = c, p[n >> 1] = c, p[n - 1] = c;
                }
            } else {
                fill.span(py, l, r);
            }
            mark(done, row + static_cast<std::size_t>(l), row + static_cast<std::size_t>(r));
        };
        const auto in_clip = [&](int py) { return static_cast<unsigned>(py - cy1) <= rows; };
        // One entry for row py (in the clip); dropped when the budget is spent.
        const auto push = [&](int py, int x1, int x2, int dy) {
            if (size == cap) {
                if (cap >= room_) {
                    dropped_.add(py, x1, x2);
                    return;
                }
                m_.stack.resize(std::min(room_, std::max<std::size_t>(64, 2 * cap)));
                stack = m_.stack.data();
                cap = m_.stack.size();
            }
            // Field by field, and popped field by field: each load then
            // takes its value from its own store, even one just made, and
            // no shifts pack or unpack the fields.
            Pending& e = stack[size++];
            e.y = static_cast<std::uint16_t>(py);
            e.x1 = static_cast<std::uint16_t>(x1);
            e.x2 = static_cast<std::uint16_t>(x2);
            e.dy = static_cast<std::int16_t>(dy);
        };

        int l = x, r = x;
        extend(static_cast<std::size_t>(y) * w, l, r);
        paint(static_cast<std::size_t>(y) * w, y, l, r);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        if (in_clip(y + 1)) push(y + 1, l, r, 1);
        if (in_clip(y - 1)) push(y - 1, l, r, -1);
        Pending seed{};
        for (;;) {
            if (size == 0) {
                if (dropped_.empty() && look_.y > look_.area.y2) break;
                if (!next_seed(seed)) break;
                push(seed.y, seed.x1, seed.x2, seed.dy);  // the stack is empty: it finds room
            }
            const Pending& e = stack[--size];
            int py = e.y, x1 = e.x1, x2 = e.x2;
            const int dy = e.dy;
            // The entry: fill every open run of row py that touches [x1, x2]
            // (the run of row py - dy just filled), and queue the rows beyond,
            // including the overhangs back towards py - dy. The row beyond
            // the last run is the next entry at once, kept in registers: in
            // a corridor that is nearly every run, and it needs no trip
            // through the stack. Those rows run one way from the first, so
            // the first and the last bound the rows filled.
            top = std::min(top, py);
            bottom = std::max(bottom, py);
            for (;;) {
                const bool beyond = in_clip(py + dy);
                const std::size_t row = static_cast<std::size_t>(py) * w;
                r = -1;  // no run yet
                for (int cx = x1; cx <= x2;) {
                    if (kWordScan && cx + 7 <= x2) {
                        const unsigned m = open8(row + static_cast<std::size_t>(cx));
                        if (m == 0) { cx += 8; continue; }
                        cx += std::countr_zero(m);
                    } else if (!open_at(page, done, border, row + static_cast<std::size_t>(cx))) {
                        ++cx;
                        continue;
                    }
                    if (r >= 0 && beyond) push(py + dy, l, r, dy);  // not the last run after all
                    l = cx;
                    r = cx;
                    extend(row, l, r);
                    paint(row, py, l, r);
                    // Row py - dy was filled, so it lies in the clip.
                    if (l < x1) push(py - dy, l, x1 - 1, -dy);
                    if (r > x2) push(py - dy, x2 + 1, r, -dy);
                    cx = r + 2;  // r + 1 is closed
                }
                if (r < 0 || !beyond) break;
                py += dy, x1 = l, x2 = r;
            }
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
        top_ = top;
        bottom_ = bottom;
    }

    // Rows y1..y2 by columns x1..x2; empty while y1 > y2.
    struct Area {
        int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
        bool empty() const { return y1 > y2; }
        void add(int y, int l, int r) {
            if (empty()) {
                *this = {l, y, r, y};
                return;
            }
            x1 = std::min(x1, l), x2 = std::max(x2, r), y1 = std::min(y1, y), y2 = std::max(y2, y);
        }
    };

    // Open pixels of row y from column x on (n of them, 1..64), as bits,
    // that have a filled pixel above or below: where a dropped span would
    // have gone on.
    std::uint64_t frontier(int y, int x, int n) const {
        const std::uint64_t* const done = m_.done.data();
        const std::size_t i = static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(x);
        std::uint64_t near = 0;
        if (y > clip_.y1) near |= done64(done, i - w_);
        if (y < clip_.y2) near |= done64(done, i + w_);
        std::uint64_t m = near & ~done64(done, i);
        if (n < 64) m &= (std::uint64_t{1} << n) - 1;
        if (m == 0) return 0;
        const std::uint64_t border8 = border_word(border_);
        std::uint64_t not_border = 0;
        int k = 0;
        if (kWordScan)
            for (; k + 8 <= n; k += 8)
                if ((m >> k) & 0xFF)
                    not_border |= std::uint64_t{not_border8(page_ + i + static_cast<std::size_t>(k), border8)} << k;
        for (; k < n; ++k)
            if (page_[i + static_cast<std::size_t>(k)] != border_) not_border |= std::uint64_t{1} << k;
        return m & not_border;
    }

    // The next pixel that a dropped span would have filled, as a span of
    // one pixel whose filled neighbour lies in row y - dy. Looks through the
    // area of the spans dropped so far; spans dropped meanwhile are looked
    // for in a later round. False when there is none: the fill is complete.
    bool next_seed(Pending& seed) {
        for (;;) {
            for (; look_.y <= look_.area.y2; ++look_.y, look_.x = look_.area.x1) {
                const int y = look_.y;
                for (int x = look_.x; x <= look_.area.x2;) {
                    const int n = std::min(64, look_.area.x2 - x + 1);
                    const std::uint64_t m = frontier(y, x, n);
                    if (m == 0) {
                        x += n;
                        continue;
                    }
                    x += std::countr_zero(m);
                    look_.x = x + 1;
                    const bool from_above = y > clip_.y1 && filled(x, y - 1);
                    seed = {static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(x),
                            static_cast<std::int16_t>(from_above ? 1 : -1)};
                    return true;
                }
            }
            if (dropped_.empty()) return false;
            look_.area = dropped_;
            look_.x = dropped_.x1;
            look_.y = dropped_.y1;
            dropped_ = {};
        }
    }

    bool filled(int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(x);
        return (m_.done[i >> 6] >> (i & 63)) & 1;
    }

    static bool open_at(const P* page, const std::uint64_t* done, P border, std::size_t i) {
        return page[i] != border && !((done[i >> 6] >> (i & 63)) & 1);
    }

    FloodMemory& m_;
    P* const page_;
    const P border_;
    const ClipRect clip_;
    const std::size_t w_;
    const std::size_t room_;
    const BasicFiller<P> fill_;
    int top_ = 1 << 30, bottom_ = -1;
    Area dropped_;  // spans that found the stack full since the look began
    struct {
        Area area;  // being looked through, from row y, column x on
        int x = 0, y = 0;
    } look_;
};

}  // namespace

template <typename P>
FloodResult flood_fill(const BasicCanvas<P>& canvas, int x, int y, std::type_identity_t<P> border, const FillStyle& style,
                       unsigned budget) {
    Flood<P> flood(canvas, border, style, budget);
    if (!flood.open(x, y)) return FloodResult::Nothing;
    if (!flood.fits()) return FloodResult::OutOfMemory;
    flood.run(x, y);
    return FloodResult::Filled;
}

template FloodResult flood_fill(const Canvas&, int, int, std::uint8_t, const FillStyle&, unsigned);
template FloodResult flood_fill(const Canvas32&, int, int, std::uint32_t, const FillStyle&, unsigned);

}  // namespace graph::detail
