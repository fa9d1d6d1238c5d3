// Registering stroked fonts from memory, and the promise every glyph keeps:
// it stays inside the box its metrics give, at every size and direction.
#include "text/layout.h"
#include "text_fixture.h"

#include <random>
#include <vector>

namespace {

using namespace text_test;

// Overwrites bytes 4 to 7, where the font data keeps its internal name, and leaves every other
// byte and the length alone, so the copy still registers as a font. `name` must supply at least
// four characters; a terminator is not copied.
std::vector<std::uint8_t> renamed(std::span<const std::uint8_t> font, const char* name) {
    std::vector<std::uint8_t> v(font.begin(), font.end());
    std::copy(name, name + 4, v.begin() + 4);
    return v;
}

class FontsTest : public TextTest {};

TEST_F(FontsTest, StandardNamesGetTheirNumbersInAnyOrder) {
    const graph::detail::OwnContext fresh;  // no font registered yet
    // The list is out of order and repeats 1 and 10, so it also checks that registering a font
    // again gives its old number back.
    for (int n : {10, 4, 2, 7, 3, 9, 1, 5, 8, 6, 1, 10})
        EXPECT_EQ(n, graph::registerfarbgifont(fonts::builtin(n)));
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(FontsTest, OtherNamesFromElevenUpUntilTheTableIsFull) {
    const auto a = renamed(fonts::small(), "ABCD"), b = renamed(fonts::small(), "WXYZ");
    graph::settextstyle(11, 0, 4);
    EXPECT_EQ(graph::grInvalidFontNum, graph::graphresult());  // nothing there yet
    EXPECT_EQ(11, graph::registerfarbgifont(a));
    EXPECT_EQ(12, graph::registerfarbgifont(b));
    // The same name a second time returns its first number and takes no new place; otherwise the
    // loop below would not start at 13.
    EXPECT_EQ(11, graph::registerfarbgifont(a));
    graph::settextstyle(12, 0, 4);
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(12, graph::textwidth("M"));
    for (int n = 13; n <= graph::detail::kMaxFonts; ++n) {
        // Adding 100 keeps the number at three digits, so each name is distinct and exactly four
        // characters long: n = 13 gives "F113".
        const std::string name = "F" + std::to_string(100 + n);
        EXPECT_EQ(n, graph::registerfarbgifont(renamed(fonts::small(), name.c_str())));
    }
    EXPECT_EQ(-11, graph::registerfarbgifont(renamed(fonts::small(), "FULL")));
    EXPECT_EQ(-11, graph::graphresult());
}

TEST_F(FontsTest, DataThatIsNotAFontIsRefused) {
    const auto trip = fonts::triplex();
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        std::vector<std::uint8_t>(4096, 0),
        std::vector<std::uint8_t>(trip.begin(), trip.end() - 1),  // cut short
    };
    // One byte too many is refused as well as one too few: the length has to match exactly.
    auto longer = std::vector<std::uint8_t>(trip.begin(), trip.end());
    longer.push_back(0);
    bad.push_back(longer);
    // Copied from `longer`, so the extra byte is popped first; then the changed magic is the only
    // reason left to refuse it.
    auto wrong_magic = longer;
    wrong_magic.pop_back();
    wrong_magic[3] = '2';
    bad.push_back(wrong_magic);
    auto reversed = std::vector<std::uint8_t>(trip.begin(), trip.end());
    std::swap(reversed[8], reversed[9]);  // last code before the first
    bad.push_back(reversed);
    auto no_scale = std::vector<std::uint8_t>(trip.begin(), trip.end());
    no_scale[13] = 0;
    bad.push_back(no_scale);
    // The fixed seed makes the same junk on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i) {
        std::vector<std::uint8_t> junk(rng() % 300);
        for (auto& byte : junk) byte = static_cast<std::uint8_t>(rng());
        // With the right magic in front, the junk gets past that check and exercises the ones
        // behind it.
        if (junk.size() >= 4) std::copy_n("KSF1", 4, junk.begin());
        bad.push_back(junk);
    }
    // Prefixes of 0, 97, 194 and so on bytes, each shorter than the whole font.
    for (std::size_t len = 0; len < trip.size(); len += 97) bad.emplace_back(trip.begin(), trip.begin() + len);
    for (const auto& data : bad) {
        EXPECT_EQ(-13, graph::registerfarbgifont(data)) << data.size() << " bytes";
        EXPECT_EQ(-13, graph::graphresult());
    }
}

TEST_F(FontsTest, DamagedFontsAreRefusedOrDrawnSafely) {
    // Every byte of a real font changed in turn: the data is refused or, when
    // it still reads as a font, draws without touching memory it must not.
    const auto base = renamed(fonts::small(), "MUTA");
    const std::string all = [] {
        std::string s;
        for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
        return s;
    }();
    int accepted = 0;
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (i >= 4 && i < 8) continue;  // the name: a new name is a new font
        for (std::uint8_t v : {std::uint8_t{0}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(base[i] ^ 0x40)}) {
            auto data = base;
            data[i] = v;
            const int n = graph::registerfarbgifont(data);
            // The name stays "MUTA", so each accepted variant comes back as number 11 instead of
            // filling the table.
            ASSERT_TRUE(n == -13 || n == 11) << i;
            // Drawing is slow, so only the 1st, 65th, 129th and so on accepted variant is drawn;
            // the count goes up only when the font was accepted.
            if (n == 11 && accepted++ % 64 == 0) {
                graph::settextstyle(11, static_cast<int>(i % 2), 10);
                graph::outtextxy(10, 300, all);
            }
        }
    }
    EXPECT_GT(accepted, 0);
}

TEST_F(FontsTest, EveryGlyphStaysInsideItsBox) {
    using namespace graph::detail;
    const FontStore store;  // the built-in fonts
    // Halving the limits keeps the width within an int, while clipping cannot hide a segment that
    // leaves its box.
    const ClipRect everywhere{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    for (int font = 1; font <= fonts::kBuiltinFonts; ++font)
        for (int dir = 0; dir <= 1; ++dir)
            for (int size = 0; size <= 10; ++size) {
                const TextLook look{store.find(font), static_cast<Direction>(dir), size, 7, 3, 2, 5};
                const Style st = resolve_style(look);
                for (int code = 0; code < 256; ++code) {
                    const std::string s(1, static_cast<char>(code));
                    const Placement p = place(st, 1000, 1000, s, HorizJustify::Left, VertJustify::Top);
                    // The corners are inclusive: a box 12 wide at left 1000 ends at x = 1011.
                    const std::int64_t x1 = p.left, y1 = p.top, x2 = p.left + p.screen_w() - 1, y2 = p.top + p.screen_h() - 1;
                    int segments = 0;
                    for_each_segment(st, p, s, everywhere, [&](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
                        ++segments;
                        // Checking both ends is enough, because a straight line between two points
                        // of a rectangle stays inside it.
                        for (auto [x, y] : {std::pair{ax, ay}, {bx, by}}) {
                            ASSERT_TRUE(x >= x1 && x <= x2 && y >= y1 && y <= y2)
                                << "font " << font << " dir " << dir << " size " << size << " code " << code;
                        }
                    });
                    // A glyph without segments would pass the box check unseen, so codes 33 to 254
                    // must draw something.
                    if (code > 32 && code < 255) {
                        EXPECT_GT(segments, 0) << font << " " << code;
                    }
                }
            }
}

TEST_F(FontsTest, StrokedPixelsStayInsideTheTextBox) {
    std::string all;
    for (int c = 33; c < 255; ++c) all += static_cast<char>(c);
    for (int font = 1; font <= fonts::kBuiltinFonts; ++font)
        for (int dir = 0; dir <= 1; ++dir) {
            graph::cleardevice();
            graph::settextstyle(font, dir, 1);
            graph::settextjustify(0, 2);
            const int w = graph::textwidth(all), h = graph::textheight(all);
            graph::outtextxy(5, 5, all);
            const Box b = ink();
            ASSERT_FALSE(b.empty());
            EXPECT_GE(b.x1, 5);
            EXPECT_GE(b.y1, 5);
            // Width is measured along the text, so for direction 1 the width and height swap
            // places on the screen.
            EXPECT_LE(b.x2, 5 + (dir ? h : w) - 1) << font << " " << dir;
            EXPECT_LE(b.y2, 5 + (dir ? w : h) - 1) << font << " " << dir;
        }
}

}  // namespace
