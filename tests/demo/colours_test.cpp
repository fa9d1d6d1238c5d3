// The colour pages: the palette page (its band grid, the animation's random
// changes and the palette put back before the prompt, for each class of
// MaxColor) and the numbered colour boxes.
#include "kaleido.h"
#include "page_harness.h"
#include "pages.h"
#include "page_run.h"

#include "dos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pagetest::Call;

constexpr std::uint32_t kSeed = 99;

class PalettePage : public ::testing::Test {
protected:
    void TearDown() override {
        console::clear_window_hooks();
        pagetest::Stop();
    }
};

std::vector<std::string> TableLines(const ColorTableType& table, int last) {
    std::vector<std::string> out;
    for (int i = 0; i <= last; ++i)
        out.push_back(Call("setrgbpalette", {i, table[i][0], table[i][1], table[i][2]}));
    return out;
}

// The rainbow the 256-colour page is drawn with: three 85-step ramps, black
// at 0 and white at 255.
std::vector<std::string> RainbowLines() {
    ColorTableType t{};
    for (int i = 0; i <= 84; ++i) {
        const auto b = static_cast<std::uint8_t>((64 * i + 42) / 85);
        const auto c = static_cast<std::uint8_t>(63 - b);
        t[1 + i] = {c, b, 0};
        t[86 + i] = {0, c, b};
        t[171 + i] = {b, 0, c};
    }
    t[0] = {0, 0, 0};
    t[255] = {63, 63, 63};
    return TableLines(t, 255);
}

// Colours 1..MaxColor-1 in diagonal bands, each row one colour lower.
std::vector<std::string> GridLines(const std::vector<long long>& vp, int max_colour, int rows_drawn = -1) {
    const int columns = std::max(2 * (max_colour / 3), 15), rows = std::max(max_colour / 3, 10);
    const long long cw = (vp[2] - vp[0]) / columns, ch = (vp[3] - vp[1]) / rows;
    std::vector<std::string> out;
    int start = 1;
    for (int row = 0; row < (rows_drawn < 0 ? rows : rows_drawn); ++row) {
        int colour = start;
        for (int column = 0; column < columns; ++column) {
            const long long x = column * (cw + 1), y = row * (ch + 1);
            out.push_back(Call("setfillstyle", {1, colour}));
            out.push_back(Call("bar", {x, y, x + cw, y + ch}));
            if (++colour > max_colour - 1) colour = 1;
        }
        if (--start == 0) start = max_colour - 1;
    }
    return out;
}

struct PageRun {
    std::vector<std::string> trace, body;
    std::vector<long long> vp;
};

// Runs the page; `key_at` is the keyboard poll at which the page key comes
// (0: waiting before the page starts).
PageRun RunPage(int mode, int key_at, int max_colour = -1) {
    PageRun r;
    pagetest::Start(pagetest::Opts(mode, key_at == 0 ? "x" : "", kSeed));
    if (max_colour >= 0) MaxColor = static_cast<std::int16_t>(max_colour);
    if (key_at > 0) pagetest::KeysAtPolls({{key_at, 'x'}});
    const dos::ExitProc before = dos::exit_proc();
    PaletteDemo();
    EXPECT_EQ(before, dos::exit_proc()) << "the page leaves the exit procedures as it found them";
    r.trace = pagetest::Trace();
    // The page's own status line ends in the drawing viewport: the grid follows.
    // Everything up to the prompt's status line happens before the page key is read.
    r.body = pagetest::Body(r.trace, pagetest::PageFrame{MaxX, MaxY}, 2);
    if (!r.body.empty()) r.vp = pagetest::Results(r.body[0]);
    EXPECT_EQ(5u, r.vp.size());
    return r;
}

std::vector<std::string> Before(const std::vector<std::string>& t, const std::string& title) {
    const std::size_t i = pagetest::Find(t, "outtextxy(");
    EXPECT_NE(std::string::npos, i < t.size() ? t[i].find(title) : std::string::npos);
    return {t.begin(), t.begin() + static_cast<std::ptrdiff_t>(i)};
}

const auto kPaletteCalls = {std::string_view("setpalette"), std::string_view("setallpalette"),
                            std::string_view("setrgbpalette")};

TEST_F(PalettePage, SixteenColoursAnimateAndPutTheSavedPaletteBack) {
    // Ten rows with a poll each, the poll after the grid, then the animation's.
    const PageRun r = RunPage(1, 40);
    ASSERT_FALSE(r.trace.empty());
    ASSERT_TRUE(pagetest::StartsWith(r.trace[0], "getpalette() -> {16,"));
    const std::string saved = r.trace[0].substr(r.trace[0].find(" -> ") + 4);

    EXPECT_TRUE(pagetest::Only(Before(r.trace, "Palette demonstration"), kPaletteCalls).empty());
    EXPECT_EQ(GridLines(r.vp, 15), pagetest::Only(r.body, {"setfillstyle", "bar"}));

    const auto changes = pagetest::Only(r.body, kPaletteCalls);
    ASSERT_GE(changes.size(), 2u);
    pagetest::Rng rng{kSeed};
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        const int index = rng(14) + 1;  // never entry 0 or MaxColor
        const int colour = rng(65);     // 0..64
        ASSERT_EQ(Call("setpalette", {index, colour}), changes[i]) << i;
    }
    EXPECT_EQ("setallpalette(" + saved + ")", changes.back());
}

TEST_F(PalettePage, SixteenColoursCutShortChangeNothing) {
    const PageRun r = RunPage(1, 0);
    EXPECT_TRUE(pagetest::Only(r.body, {"bar"}).empty());
    EXPECT_TRUE(pagetest::Only(r.trace, kPaletteCalls).empty());
}

TEST_F(PalettePage, TwoHundredFiftySixColoursUseTheRainbowAndPutTheTableBack) {
    // 85 rows, the poll after the grid, then the animation's.
    const PageRun r = RunPage(3, 120);
    EXPECT_EQ(RainbowLines(), pagetest::Only(Before(r.trace, "Palette demonstration"), kPaletteCalls));
    EXPECT_EQ(GridLines(r.vp, 255), pagetest::Only(r.body, {"setfillstyle", "bar"}));

    const auto changes = pagetest::Only(r.body, kPaletteCalls);
    ASSERT_GT(changes.size(), 256u);
    const std::size_t animated = changes.size() - 256;
    pagetest::Rng rng{kSeed};
    for (std::size_t i = 0; i < animated; ++i) {
        const int index = rng(254) + 1;
        const int red = rng(64), green = rng(64), blue = rng(64);
        ASSERT_EQ(Call("setrgbpalette", {index, red, green, blue}), changes[i]) << i;
    }
    EXPECT_EQ(TableLines(ColorTable, 255),
              std::vector<std::string>(changes.begin() + static_cast<std::ptrdiff_t>(animated), changes.end()));
}

TEST_F(PalettePage, TwoHundredFiftySixColoursCutShortPutTheTableBackAtOnce) {
    const PageRun r = RunPage(3, 0);
    EXPECT_EQ(RainbowLines(), pagetest::Only(Before(r.trace, "Palette demonstration"), kPaletteCalls));
    EXPECT_TRUE(pagetest::Only(r.body, {"bar"}).empty());
    EXPECT_EQ(TableLines(ColorTable, 255), pagetest::Only(r.body, kPaletteCalls));
}

// A colour count that is neither up to 16 nor 256 draws the grid and changes
// no palette entry at all.
TEST_F(PalettePage, OtherColourCountsDrawOnly) {
    const PageRun r = RunPage(3, 40, 100);
    EXPECT_EQ(GridLines(r.vp, 100), pagetest::Only(r.body, {"setfillstyle", "bar"}));
    EXPECT_TRUE(pagetest::Only(r.trace, kPaletteCalls).empty());
}

class ColourBoxPage : public ::testing::Test {
protected:
    void TearDown() override {
        console::clear_window_hooks();
        pagetest::Stop();
    }
};

// The colour boxes, computed from the grid table and the box rules with the
// 8 x 8 default font; the labels are checked against the literal numbering.
std::vector<std::string> ExpectedColourBoxes(const pagetest::Viewport& vp, int max_colour) {
    const bool large = max_colour > 15;
    const int columns = large ? 17 : 5, rows = large ? 15 : 3;
    long long bw = 2 * ((vp.x2 + 1) / (large ? 53 : 16));
    long long bh = 2 * ((vp.y2 - 10) / (large ? 47 : 10));
    const int th = 8, tw = 8;
    if (th + 4 > bh) bh = th + 4;
    if (2 * tw > bw) bw = 2 * tw;
    std::vector<std::string> out;
    int colour = 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const long long x = bw / 2 + column * 3 * (bw / 2), y = bh / 2 + row * 3 * (bh / 2);
            const long long b = bh / 2 >= th + 4 ? y + bh : y + 3 * (bh / 2) - th - 5;
            out.push_back(Call("setfillstyle", {1, colour}));
            out.push_back(Call("setcolor", {colour}));
            out.push_back(Call("bar", {x, y, x + bw, b}));
            out.push_back(Call("rectangle", {x, y, x + bw, b}));
            if (colour == 0) {
                out.push_back(Call("setcolor", {max_colour}));
                out.push_back(Call("rectangle", {x, y, x + bw, b}));
            }
            out.push_back(Call("setcolor", {max_colour}));
            out.push_back(Call("outtextxy", {x + bw / 2, b + 3, std::to_string(colour)}));
            colour = (colour + 1) % (max_colour + 1);
        }
    return out;
}

TEST_F(ColourBoxPage, ColourBoxesNumbered) {
    struct Case { int mode, max_colour; std::vector<int> labels; };
    std::vector<int> to15, to255;
    for (int c = 1; c <= 15; ++c) to15.push_back(c);
    for (int c = 1; c <= 255; ++c) to255.push_back(c);
    const Case cases[] = {
        {4, 1, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {5, 3, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
        {1, 15, to15},
        {2, 255, to255},
        {3, 255, to255},  // boxes at their minimum size, the number inside the row pitch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        pagetest::Start(pagetest::Opts(c.mode));
        ASSERT_EQ(c.max_colour, MaxColor);
        // One poll per box, then the prompt's: the key comes when the grid is complete.
        pagetest::KeysAtPolls({{static_cast<int>(c.labels.size()) + 1, 'x'}});
        ColorDemo();
        const auto body = pagetest::Body(pagetest::Trace(), pagetest::PageFrame{MaxX, MaxY});
        const auto drawn = pagetest::Only(body, {"setfillstyle", "setcolor", "bar", "rectangle", "outtextxy"});
        EXPECT_EQ(ExpectedColourBoxes(pagetest::BodyViewport(body), c.max_colour), drawn);
        std::vector<int> labels;
        for (const std::string& l : pagetest::Only(body, {"outtextxy"}))
            labels.push_back(std::stoi(l.substr(l.rfind(", \"") + 3)));
        EXPECT_EQ(c.labels, labels);
        pagetest::Stop();
    }
}

// A key waiting before the grid is drawn suppresses every box and is left
// for the prompt.
TEST_F(ColourBoxPage, KeyWaitingSuppressesTheBoxes) {
    pagetest::Start(pagetest::Opts(1, "x"));
    ColorDemo();
    const auto body = pagetest::Body(pagetest::Trace(), pagetest::PageFrame{MaxX, MaxY});
    ASSERT_FALSE(body.empty());
    EXPECT_TRUE(pagetest::Only(body, {"bar", "rectangle", "outtextxy"}).empty());
}

}  // namespace
