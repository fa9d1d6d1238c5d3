// The stroked fonts' whole-cell characters: box-drawing lines that meet their
// neighbours' lines at the cell's edges, blocks and shades that fill it.
// Everything is read from the pixels of one glyph drawn alone, in the text's
// own terms (along and across the text), so both directions share the checks.
#include "api/entry.h"
#include "text_fixture.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <vector>

namespace {

using namespace text_test;

// The arms of the box-drawing characters 179..218: up, down, left, right;
// 1 a single line, 2 a double one.
struct Arms { int code, up, down, left, right; };
const Arms kBoxes[] = {
    {179, 1, 1, 0, 0}, {180, 1, 1, 1, 0}, {181, 1, 1, 2, 0}, {182, 2, 2, 1, 0}, {183, 0, 2, 1, 0},
    {184, 0, 1, 2, 0}, {185, 2, 2, 2, 0}, {186, 2, 2, 0, 0}, {187, 0, 2, 2, 0}, {188, 2, 0, 2, 0},
    {189, 2, 0, 1, 0}, {190, 1, 0, 2, 0}, {191, 0, 1, 1, 0}, {192, 1, 0, 0, 1}, {193, 1, 0, 1, 1},
    {194, 0, 1, 1, 1}, {195, 1, 1, 0, 1}, {196, 0, 0, 1, 1}, {197, 1, 1, 1, 1}, {198, 1, 1, 0, 2},
    {199, 2, 2, 0, 1}, {200, 2, 0, 0, 2}, {201, 0, 2, 0, 2}, {202, 2, 0, 2, 2}, {203, 0, 2, 2, 2},
    {204, 2, 2, 0, 2}, {205, 0, 0, 2, 2}, {206, 2, 2, 2, 2}, {207, 1, 0, 2, 2}, {208, 2, 0, 1, 1},
    {209, 0, 1, 2, 2}, {210, 0, 2, 1, 1}, {211, 2, 0, 0, 1}, {212, 1, 0, 0, 2}, {213, 0, 1, 0, 2},
    {214, 0, 2, 0, 1}, {215, 2, 2, 1, 1}, {216, 1, 1, 2, 2}, {217, 1, 0, 1, 0}, {218, 0, 1, 0, 1},
};

using Profile = std::set<std::int64_t>;  // the inked positions along one edge

// One glyph drawn alone in the current style, its pixels read along and
// across the text as it is drawn.
class Drawn {
public:
    explicit Drawn(int code) {
        const std::string text(1, static_cast<char>(code));
        graph::cleardevice();
        graph::settextjustify(0, 2);
        graph::outtextxy(kAt, kAt, text);
        const auto p = graph::detail::place(graph::detail::text_style(graph::detail::context()), kAt, kAt, text,
                                            graph::detail::HorizJustify::Left, graph::detail::VertJustify::Top);
        along_ = p.along;
        across_ = p.across;
        for (std::int64_t a = 0; a < along_; ++a)
            for (std::int64_t c = 0; c < across_; ++c)
                ink_.push_back(graph::getpixel(static_cast<int>(p.sx(a, c)), static_cast<int>(p.sy(a, c))) != 0);
    }
    std::int64_t along() const { return along_; }
    std::int64_t across() const { return across_; }
    bool ink(std::int64_t a, std::int64_t c) const { return ink_[static_cast<std::size_t>(a * across_ + c)]; }
    Profile left() const { return edge(false, 0); }
    Profile right() const { return edge(false, along_ - 1); }
    Profile top() const { return edge(true, 0); }
    Profile bottom() const { return edge(true, across_ - 1); }
    std::int64_t inked() const { return std::count(ink_.begin(), ink_.end(), true); }

private:
    static constexpr int kAt = 100;
    // The inked positions of the row (`row`) or column at `at`.
    Profile edge(bool row, std::int64_t at) const {
        Profile out;
        for (std::int64_t i = 0; i < (row ? along_ : across_); ++i)
            if (row ? ink(i, at) : ink(at, i)) out.insert(i);
        return out;
    }
    std::int64_t along_ = 0, across_ = 0;
    std::vector<bool> ink_;
};

// Separate runs of positions: two for a double line that stays double.
int runs(const Profile& p) {
    int n = 0;
    std::int64_t last = -2;
    for (std::int64_t v : p) {
        n += v != last + 1;
        last = v;
    }
    return n;
}

struct Setting { int font, dir, size; };

std::vector<Setting> settings() {
    std::vector<Setting> out;
    for (int font = 1; font <= fonts::kBuiltinFonts; ++font)
        for (int dir = 0; dir <= 1; ++dir)
            for (int size : {1, 2, 3, 4, 5, 7, 10}) out.push_back({font, dir, size});
    return out;
}

std::ostream& operator<<(std::ostream& os, const Setting& s) {
    return os << "font " << s.font << " dir " << s.dir << " size " << s.size;
}

class CellGlyphsTest : public TextTest {};

TEST_F(CellGlyphsTest, BoxLinesMeetTheNeighboursAtTheSameEdgePositions) {
    // Each arm crosses its edge where the plain line of its kind crosses it,
    // and no other edge is touched: so any two characters that should join,
    // side by side or line above line, do.
    for (const Setting s : settings()) {
        graph::settextstyle(s.font, s.dir, s.size);
        const Drawn single_h(196), double_h(205), single_v(179), double_v(186);
        const Profile none, across[3] = {none, single_h.left(), double_h.left()},
                            along[3] = {none, single_v.top(), double_v.top()};
        for (int kind : {1, 2}) {
            ASSERT_FALSE(across[kind].empty()) << s;
            ASSERT_FALSE(along[kind].empty()) << s;
            if (s.size >= 4) {
                EXPECT_EQ(kind, runs(across[kind])) << s;
                EXPECT_EQ(kind, runs(along[kind])) << s;
            }
        }
        for (const Arms& b : kBoxes) {
            const Drawn g(b.code);
            EXPECT_EQ(along[b.up], g.top()) << s << " code " << b.code << " up";
            EXPECT_EQ(along[b.down], g.bottom()) << s << " code " << b.code << " down";
            EXPECT_EQ(across[b.left], g.left()) << s << " code " << b.code << " left";
            EXPECT_EQ(across[b.right], g.right()) << s << " code " << b.code << " right";
        }
    }
}

TEST_F(CellGlyphsTest, IntegralHalvesMeetLineAboveLine) {
    for (const Setting s : settings()) {
        graph::settextstyle(s.font, s.dir, s.size);
        const Drawn top(244), bottom(245);
        EXPECT_EQ(top.along(), bottom.along()) << s;
        EXPECT_FALSE(top.bottom().empty()) << s;
        EXPECT_EQ(top.bottom(), bottom.top()) << s;
    }
}

TEST_F(CellGlyphsTest, BlocksCoverTheirPartOfTheCell) {
    for (const Setting s : settings()) {
        graph::settextstyle(s.font, s.dir, s.size);
        const Drawn full(219), lower(220), left(221), right(222), upper(223);
        Profile all_along, all_across;
        for (std::int64_t a = 0; a < full.along(); ++a) all_along.insert(a);
        for (std::int64_t c = 0; c < full.across(); ++c) all_across.insert(c);
        EXPECT_EQ(all_along, full.top()) << s;
        EXPECT_EQ(all_along, full.bottom()) << s;
        EXPECT_EQ(all_across, full.left()) << s;
        EXPECT_EQ(all_across, full.right()) << s;
        // Up to the design size a unit is at most a pixel and a bit: solid.
        if (s.size <= 4) {
            EXPECT_EQ(full.along() * full.across(), full.inked()) << s;
        }
        EXPECT_EQ(all_along, lower.bottom()) << s;
        EXPECT_TRUE(lower.top().empty()) << s;
        EXPECT_EQ(all_along, upper.top()) << s;
        EXPECT_TRUE(upper.bottom().empty()) << s;
        EXPECT_EQ(all_across, left.left()) << s;
        EXPECT_TRUE(left.right().empty()) << s;
        EXPECT_EQ(all_across, right.right()) << s;
        EXPECT_TRUE(right.left().empty()) << s;
        // Side by side, or line above line, two halves make the whole block.
        if (s.size > 4) continue;
        for (std::int64_t a = 0; a < full.along(); ++a)
            for (std::int64_t c = 0; c < full.across(); ++c) {
                ASSERT_TRUE(left.ink(a, c) || right.ink(a, c)) << s << " " << a << "," << c;
                ASSERT_TRUE(upper.ink(a, c) || lower.ink(a, c)) << s << " " << a << "," << c;
            }
    }
}

TEST_F(CellGlyphsTest, ShadesGrowDarkerAndReachEveryEdge) {
    for (const Setting s : settings()) {
        graph::settextstyle(s.font, s.dir, s.size);
        const Drawn light(176), medium(177), dark(178), full(219);
        // Where the cell is only a few pixels high, a close mesh is solid.
        if (full.across() < 20) continue;
        EXPECT_LT(light.inked(), medium.inked()) << s;
        EXPECT_LT(medium.inked(), dark.inked()) << s;
        EXPECT_LT(dark.inked(), full.inked()) << s;
        for (const Drawn* d : {&light, &medium, &dark}) {
            EXPECT_FALSE(d->left().empty()) << s;
            EXPECT_FALSE(d->right().empty()) << s;
            EXPECT_FALSE(d->top().empty()) << s;
            EXPECT_FALSE(d->bottom().empty()) << s;
        }
    }
}

}  // namespace
