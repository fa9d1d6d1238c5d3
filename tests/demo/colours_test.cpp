// The colour pages: the palette page (its diagonal band grid, the
// animation's random changes and the palette put back before the prompt, for
// each class of MaxColor) and the numbered colour boxes.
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

// The band grid a page body drew: cells of one size a pixel apart from the
// top left, across the viewport (the last ones clipped at its edge), in colours 1..MaxColor-1 only, one higher
// from cell to cell along a row and each row starting one lower than the row
// above, which makes the diagonal bands. Returns the rows and columns drawn.
std::pair<int, int> ExpectBandGrid(const std::vector<std::string>& body, const std::vector<long long>& vp,
                                   int max_colour) {
    struct Cell {
        long long colour, x1, y1, x2, y2;
    };
    std::vector<Cell> cells;
    long long fill = -1;
    for (const std::string& line : body) {
        const auto n = pagetest::Args(line);
        if (pagetest::Name(line) == "setfillstyle") {
            EXPECT_EQ(1, n.at(0)) << "solid";
            fill = n.at(1);
        } else if (pagetest::Name(line) == "bar") {
            cells.push_back({fill, n[0], n[1], n[2], n[3]});
        }
    }
    if (cells.empty() || vp.size() != 5) return {0, 0};
    const long long cw = cells[0].x2 - cells[0].x1, ch = cells[0].y2 - cells[0].y1;
    int columns = 0;
    while (static_cast<std::size_t>(columns) < cells.size() && cells[columns].y1 == 0) ++columns;
    const int rows = static_cast<int>(cells.size()) / columns;
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(rows * columns)) << "whole rows";
    auto wrap = [&](long long c) { return c > max_colour - 1 ? 1 : c < 1 ? max_colour - 1 : c; };
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& c = cells[k];
        const long long row = static_cast<long long>(k) / columns, column = static_cast<long long>(k) % columns;
        SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
        EXPECT_EQ(column * (cw + 1), c.x1) << "a pixel apart";
        EXPECT_EQ(row * (ch + 1), c.y1) << "a pixel apart";
        EXPECT_EQ(cw, c.x2 - c.x1);
        EXPECT_EQ(ch, c.y2 - c.y1);
        EXPECT_GE(c.colour, 1) << "never the background";
        EXPECT_LE(c.colour, max_colour - 1) << "never the frame's colour";
        if (column > 0) {
            EXPECT_EQ(wrap(cells[k - 1].colour + 1), c.colour) << "one higher along the row";
        } else if (row > 0) {
            EXPECT_EQ(wrap(cells[k - columns].colour - 1), c.colour) << "a row starts one lower";
        } else {
            EXPECT_EQ(1, c.colour);
        }
    }
    // Across the whole width (a cell as wide as the width's share, one
    // pixel more apart: the last ones clipped, on a narrow cell all but gone).
    EXPECT_GT(cells.back().x2 + cw + 1, vp[2] - vp[0]) << "the grid spans the viewport";
    return {rows, columns};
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
    EXPECT_EQ((std::pair<int, int>{10, 15}), ExpectBandGrid(r.body, r.vp, 15)) << "at least ten rows of fifteen";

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
    EXPECT_EQ((std::pair<int, int>{85, 170}), ExpectBandGrid(r.body, r.vp, 255)) << "a third of the colours' rows";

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
    EXPECT_EQ((std::pair<int, int>{33, 66}), ExpectBandGrid(r.body, r.vp, 100));
    EXPECT_TRUE(pagetest::Only(r.trace, kPaletteCalls).empty());
}

class ColourBoxPage : public ::testing::Test {
protected:
    void TearDown() override {
        console::clear_window_hooks();
        pagetest::Stop();
    }
};

// A numbered box as the page drew it.
struct ColourBox {
    long long fill = -1, outline = -1, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool framed = false;  // outlined again in MaxColor
    long long label = -1, label_colour = -1, label_x = 0, label_y = 0;
};

std::vector<ColourBox> ColourBoxesOf(const std::vector<std::string>& body) {
    std::vector<ColourBox> boxes;
    long long fill = -1, colour = -1;
    for (std::size_t i = 1; i < body.size(); ++i) {
        const std::string op = pagetest::Name(body[i]);
        const auto n = pagetest::Args(body[i]);
        if (op == "setfillstyle") {
            EXPECT_EQ(1, n.at(0)) << "solid";
            fill = n.at(1);
        } else if (op == "setcolor") {
            colour = n.at(0);
        } else if (op == "bar") {
            ColourBox b;
            b.fill = fill, b.outline = -1, b.x1 = n[0], b.y1 = n[1], b.x2 = n[2], b.y2 = n[3];
            boxes.push_back(b);
        } else if (op == "rectangle" && !boxes.empty()) {
            ColourBox& b = boxes.back();
            EXPECT_EQ(n, (std::vector<long long>{b.x1, b.y1, b.x2, b.y2})) << "outlined where filled";
            if (b.outline < 0) b.outline = colour;
            else b.framed = colour == MaxColor;
        } else if (op == "outtextxy" && !boxes.empty()) {
            ColourBox& b = boxes.back();
            b.label = std::stoll(pagetest::TextOf(body[i]));
            b.label_colour = colour, b.label_x = n[0], b.label_y = n[1];
        }
    }
    return boxes;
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
        const pagetest::Viewport vp = pagetest::BodyViewport(body);
        const std::vector<ColourBox> boxes = ColourBoxesOf(body);
        std::vector<int> labels;
        for (const ColourBox& b : boxes) labels.push_back(static_cast<int>(b.label));
        EXPECT_EQ(c.labels, labels) << "the colours in turn, 0 after the highest";
        ASSERT_FALSE(boxes.empty());
        // Boxes of one size, at least two letters wide, in rows and columns
        // half a box apart; each filled and outlined in its own colour, the
        // background's box framed in MaxColor so it shows, and numbered in
        // MaxColor centred under it.
        const long long bw = boxes[0].x2 - boxes[0].x1, bh = boxes[0].y2 - boxes[0].y1;
        EXPECT_GE(bw, 16);
        // Boxes held at their least size (two letters wide) may run past
        // the viewport and are clipped; others stay inside.
        const bool minimum = bw == 16;
        const std::size_t columns = c.max_colour > 15 ? 17 : 5;
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            SCOPED_TRACE(k);
            const ColourBox& b = boxes[k];
            EXPECT_EQ(bw, b.x2 - b.x1);
            EXPECT_EQ(bh, b.y2 - b.y1);
            EXPECT_EQ(boxes[k % columns].x1, b.x1) << "a column at one place";
            EXPECT_EQ(boxes[k - k % columns].y1, b.y1) << "a row at one height";
            if (k % columns > 0) {
                EXPECT_EQ(3 * (bw / 2), b.x1 - boxes[k - 1].x1) << "half a box apart";
            }
            if (k >= columns) {
                EXPECT_GT(b.y1, boxes[k - columns].label_y + 8) << "below the row above and its numbers";
            }
            EXPECT_EQ(b.label, b.fill);
            EXPECT_EQ(b.label, b.outline);
            EXPECT_EQ(b.label == 0, b.framed);
            EXPECT_EQ(MaxColor, b.label_colour);
            EXPECT_EQ(b.x1 + bw / 2, b.label_x) << "centred under its box";
            EXPECT_EQ(b.y2 + 3, b.label_y);
            if (!minimum) {
                EXPECT_LE(b.x2, vp.w()) << "inside the viewport";
                EXPECT_LE(b.label_y + 8, vp.h()) << "inside the viewport, number and all";
            }
        }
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
