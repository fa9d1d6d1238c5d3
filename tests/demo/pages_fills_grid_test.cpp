// The grid pages: the two fill style grids and the colour boxes, against
// the positions and numbers their layout prescribes.
#include "kaleido.h"
#include "page_harness.h"
#include "pages.h"
#include "page_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using pagetest::Call;
using pagetest::Q;

// Runs the fill style and colour box pages in several graphics modes and compares the drawing
// calls they leave in the trace with a list built here from the layout arithmetic. A test starts a
// mode, supplies the key the page waits for, runs the page and cuts its body out of the trace. The
// first line of that body gives the viewport from which box sizes and positions are worked out.
// The comparison is of text and order, so the helpers must write calls exactly as the trace does.
class GridPages : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a hook or a started page does not leak into the next
    // test. The looping tests have already stopped their last page by then, so Stop must bear a
    // second call.
    void TearDown() override {
        console::clear_window_hooks();
        pagetest::Stop();
    }
};

struct Viewport { long long x1, y1, x2, y2; };
// Expects five numbers in the first line's result and drops the fifth. ADD_FAILURE does not end
// the test, so the caller carries on with a viewport of zeros.
Viewport ReadViewport(const std::vector<std::string>& body) {
    const auto v = pagetest::Results(body.empty() ? std::string() : body[0]);
    if (v.size() != 5) {
        ADD_FAILURE() << "no viewport read at the start of the page";
        return {};
    }
    return {v[0], v[1], v[2], v[3]};
}

std::string Text(long long x, long long y, const std::string& text) {
    return "outtextxy(" + std::to_string(x) + ", " + std::to_string(y) + ", " + Q(text) + ")";
}

std::string PatternText(const std::array<int, 8>& rows) {
    std::string out = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? ", " : "") + std::to_string(rows[i]);
    return out + "]";
}

TEST_F(GridPages, FillStyleGridsInRowsOfFour) {
    // Indexed by the running style number, so the order here is the drawing order, row by row: row
    // 1, column 2 is entry 6.
    const std::array<std::array<int, 8>, 12> patterns = {{
        {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC},
        {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, {0x00, 0x10, 0x28, 0x44, 0x28, 0x10, 0x00, 0x00},
        {0x00, 0x70, 0x20, 0x27, 0x25, 0x27, 0x04, 0x04}, {0x00, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x00},
        {0x00, 0x00, 0x3C, 0x3C, 0x3C, 0x3C, 0x00, 0x00}, {0x00, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x00},
        {0x00, 0x00, 0x22, 0x08, 0x00, 0x22, 0x1C, 0x00}, {0xFF, 0x7E, 0x3C, 0x18, 0x18, 0x3C, 0x7E, 0xFF},
        {0x00, 0x10, 0x10, 0x7C, 0x10, 0x10, 0x00, 0x00}, {0x00, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x00},
    }};
    for (int mode : {1, 2, 3, 4}) {
        for (bool user : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (user ? " user" : " predefined"));
            // The key is queued before the page starts, yet the whole grid is expected: unlike the
            // colour boxes, these pages draw on with a key waiting.
            pagetest::Start(pagetest::Opts(mode, "x"));
            if (user)
                UserFillDemo();
            else
                PredefinedFillDemo();
            const auto body = pagetest::Body(pagetest::Trace(), pagetest::PageFrame{MaxX, MaxY});
            // Boxes are two half-widths wide with a gap of one, so four columns and the left
            // margin take 4 * 3 + 1 = 13 halves, and three rows take 10. With x2 = 318 and y2 =
            // 186, bw is 2 * (319 / 13) = 48 and bh is 2 * (176 / 10) = 34. Halving before
            // doubling keeps both even, so bw / 2 is exact.
            const Viewport vp = ReadViewport(body);
            // From the right and bottom edges of the viewport.
            const long long bw = 2 * ((vp.x2 + 1) / 13), bh = 2 * ((vp.y2 - 10) / 10);
            std::vector<std::string> expected;
            int style = 0;
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 4; ++column, ++style) {
                    // With bw = 48 the columns start at 24, 96, 168 and 240.
                    const long long x = bw / 2 + column * 3 * (bw / 2), y = bh / 2 + row * 3 * (bh / 2);
                    if (user)
                        expected.push_back("setfillpattern(" + PatternText(patterns[static_cast<std::size_t>(style)]) +
                                           ", " + std::to_string(MaxColor) + ")");
                    else
                        expected.push_back(Call("setfillstyle", {style, MaxColor}));
                    expected.push_back(Call("bar", {x, y, x + bw, y + bh}));
                    expected.push_back(Call("rectangle", {x, y, x + bw, y + bh}));
                    if (!user) expected.push_back(Text(x + bw / 2, y + bh + 4, std::to_string(style)));
                }
            // Skips the viewport line; an extra, missing or reordered call after it fails.
            EXPECT_EQ(expected, std::vector<std::string>(body.begin() + 1, body.end()));
            pagetest::Stop();
        }
    }
}

// The colour boxes, computed from the grid table and the box rules with the
// 8 x 8 default font; the labels are checked against the literal numbering.
std::vector<std::string> ExpectedColourBoxes(const Viewport& vp, int max_colour) {
    const bool large = max_colour > 15;
    // 17 by 15 gives 255 boxes, one for each colour from 1 to 255; the small grid has 15.
    const int columns = large ? 17 : 5, rows = large ? 15 : 3;
    long long bw = 2 * ((vp.x2 + 1) / (large ? 53 : 16));
    long long bh = 2 * ((vp.y2 - 10) / (large ? 47 : 10));
    const int th = 8, tw = 8;
    // A box must be at least a text line plus 4 high and two characters wide. At x2 = 318, y2 =
    // 186 in 256 colours the divisions give 12 by 6, which become 16 by 12.
    if (th + 4 > bh) bh = th + 4;
    if (2 * tw > bw) bw = 2 * tw;
    std::vector<std::string> out;
    int colour = 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const long long x = bw / 2 + column * 3 * (bw / 2), y = bh / 2 + row * 3 * (bh / 2);
            // When the gap below is too low for the number, the box is cut short instead. With bh
            // = 12 the gap is 6, so b = y + 18 - 8 - 5 = y + 5; the number covers y + 8 to y + 15,
            // and the next row starts at y + 18.
            const long long b = bh / 2 >= th + 4 ? y + bh : y + 3 * (bh / 2) - th - 5;
            out.push_back(Call("setfillstyle", {1, colour}));
            out.push_back(Call("setcolor", {colour}));
            out.push_back(Call("bar", {x, y, x + bw, b}));
            out.push_back(Call("rectangle", {x, y, x + bw, b}));
            // Reached only when the numbering wraps within the grid; the outline is then drawn
            // again in the highest colour.
            if (colour == 0) {
                out.push_back(Call("setcolor", {max_colour}));
                out.push_back(Call("rectangle", {x, y, x + bw, b}));
            }
            out.push_back(Call("setcolor", {max_colour}));
            out.push_back(Text(x + bw / 2, b + 3, std::to_string(colour)));
            // Starts at 1 and wraps through 0: with max_colour 3 the run is 1, 2, 3, 0, 1.
            colour = (colour + 1) % (max_colour + 1);
        }
    return out;
}

TEST_F(GridPages, ColourBoxesNumbered) {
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
        // The labels and the poll count below hold only for this palette size.
        ASSERT_EQ(c.max_colour, MaxColor);
        // One poll per box, then the prompt's: the key comes when the grid is complete.
        pagetest::KeysAtPolls({{static_cast<int>(c.labels.size()) + 1, 'x'}});
        ColorDemo();
        const auto body = pagetest::Body(pagetest::Trace(), pagetest::PageFrame{MaxX, MaxY});
        // Keeps the five drawing operations in order and drops other calls, such as the viewport
        // read.
        const auto drawn = pagetest::Only(body, {"setfillstyle", "setcolor", "bar", "rectangle", "outtextxy"});
        EXPECT_EQ(ExpectedColourBoxes(ReadViewport(body), c.max_colour), drawn);
        std::vector<int> labels;
        // Skips past the last comma, space and quote to the first digit; stoi stops at the closing
        // quote.
        for (const std::string& l : pagetest::Only(body, {"outtextxy"}))
            labels.push_back(std::stoi(l.substr(l.rfind(", \"") + 3)));
        EXPECT_EQ(c.labels, labels);
        pagetest::Stop();
    }
}

// A key waiting before the grid is drawn suppresses every box and is left
// for the prompt.
TEST_F(GridPages, KeyWaitingSuppressesTheBoxes) {
    pagetest::Start(pagetest::Opts(1, "x"));
    ColorDemo();
    const auto body = pagetest::Body(pagetest::Trace(), pagetest::PageFrame{MaxX, MaxY});
    // Without this, an empty body would let the next check pass without proving anything.
    ASSERT_FALSE(body.empty());
    EXPECT_TRUE(pagetest::Only(body, {"bar", "rectangle", "outtextxy"}).empty());
}

}  // namespace
