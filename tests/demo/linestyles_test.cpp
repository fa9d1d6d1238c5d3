// The line style pages: what both keep to (a background of colour 1 where
// there are colours to spare, everything after it in the highest colour), the
// eight labelled lines of the built-in styles at both widths, and the user
// patterns that gain one bit a line across the whole page.
#include "page_run.h"
#include "page_sheet.h"

#include "kaleido.h"
#include "pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pagetest;

namespace {

// A line as the page drew it, with the style in force.
struct StyledLine {
    long long x1, y1, x2, y2;
    long long style, pattern, thickness;
    long long colour;
};
// A text as the page drew it, with the justification in force.
struct Label {
    long long x, y;
    std::string text;
    long long h, v;
};
struct StylePage {
    Viewport vp;
    std::vector<StyledLine> lines;
    std::vector<Label> labels;
};

// Reads a style page's body. The background comes first: on more than two
// colours one solid bar of colour 1 over the whole drawing area, on two none;
// every line and text after it is in MaxColor.
StylePage ReadStylePage(const std::vector<std::string>& body) {
    StylePage p{BodyViewport(body), {}, {}};
    long long colour = -1, style = 0, pattern = 0, thickness = 1, h = 0, v = 2;
    std::vector<long long> fill;
    int bars = 0;
    for (std::size_t i = 1; i < body.size(); ++i) {
        const std::string op = Name(body[i]);
        const auto n = Args(body[i]);
        if (op == "setcolor") {
            colour = n.at(0);
        } else if (op == "setfillstyle") {
            fill = n;
        } else if (op == "bar") {
            ++bars;
            EXPECT_TRUE(p.lines.empty() && p.labels.empty()) << "the background comes first";
            EXPECT_EQ(n, (std::vector<long long>{0, 0, p.vp.w(), p.vp.h()})) << "the whole drawing area";
            EXPECT_EQ(fill, (std::vector<long long>{1, 1})) << "solid in colour 1";
        } else if (op == "setlinestyle") {
            style = n.at(0), pattern = n.at(1), thickness = n.at(2);
        } else if (op == "settextjustify") {
            h = n.at(0), v = n.at(1);
        } else if (op == "line") {
            p.lines.push_back({n.at(0), n.at(1), n.at(2), n.at(3), style, pattern, thickness, colour});
        } else if (op == "outtextxy") {
            p.labels.push_back({n.at(0), n.at(1), TextOf(body[i]), h, v});
            EXPECT_EQ(MaxColor, colour) << body[i];
        } else {
            ADD_FAILURE() << "not a call of a style page: " << body[i];
        }
    }
    EXPECT_EQ(MaxColor > 1 ? 1 : 0, bars) << "a background bar only where there are colours to spare";
    for (const StyledLine& l : p.lines) EXPECT_EQ(MaxColor, l.colour);
    return p;
}

// Modes 1 and 3 colour the background; mode 4 has two colours.
const int kModes[] = {1, 3, 4};

// Eight vertical lines, styles 0 to 3 at normal width and then thick, evenly
// spaced by an eleventh of the width with a gap of three steps between the
// groups, all inside the viewport; each labelled with its style number
// centred below it, each group with its heading above its first line.
TEST(LineStylesTest, PreDefinedStylesAtBothWidthsEachLabelledWithItsNumber) {
    for (int mode : kModes) {
        SCOPED_TRACE(mode);
        const PageRun run = RunPage(PreDefinedLineStylesDemo, Static(mode));
        const StylePage p = ReadStylePage(run.body);
        ASSERT_EQ(8u, p.lines.size());
        const long long step = p.vp.w() / 11;
        std::vector<Label> numbers;
        for (const Label& l : p.labels)
            if (l.text != "NormWidth" && l.text != "ThickWidth") numbers.push_back(l);
        ASSERT_EQ(8u, numbers.size());
        for (std::size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const StyledLine& l = p.lines[i];
            EXPECT_EQ(static_cast<long long>(i % 4), l.style);
            EXPECT_EQ(i < 4 ? 1 : 3, l.thickness);
            EXPECT_EQ(l.x1, l.x2) << "vertical";
            EXPECT_EQ(30, l.y1);
            EXPECT_EQ(p.vp.y2 - 40, l.y2);
            EXPECT_GE(l.x1, 0);
            EXPECT_LE(l.x1, p.vp.w()) << "inside the viewport";
            if (i > 0) {
                EXPECT_EQ(i == 4 ? 3 * step : step, l.x1 - p.lines[i - 1].x1) << "evenly spaced";
            }
            const Label& n = numbers[i];
            EXPECT_EQ(std::to_string(i % 4), n.text);
            EXPECT_EQ(l.x1, n.x) << "centred under its line";
            EXPECT_EQ(p.vp.y2 - 30, n.y);
            EXPECT_EQ(1, n.h);
            EXPECT_EQ(2, n.v);
        }
        EXPECT_EQ(35, p.lines[0].x1);
        const struct { const char* text; std::size_t first; } headings[] = {{"NormWidth", 0}, {"ThickWidth", 4}};
        for (const auto& hd : headings) {
            int found = 0;
            for (const Label& l : p.labels)
                if (l.text == hd.text) {
                    ++found;
                    EXPECT_EQ(p.lines[hd.first].x1, l.x) << hd.text << " starts at its group's first line";
                    EXPECT_EQ(10, l.y);
                    EXPECT_EQ(0, l.h) << hd.text << " left-justified";
                    EXPECT_EQ(2, l.v);
                }
            EXPECT_EQ(1, found) << hd.text;
        }
        pagetest::Stop();
    }
}

// Vertical lines every 5 pixels from x = 4 across the whole page, from 10 to
// 10 above the bottom, in user patterns: the k-th line of each cycle of
// sixteen has the k lowest bits set, so the empty pattern never shows.
TEST(LineStylesTest, UserPatternsGainOneBitPerLineInCyclesOfSixteenAcrossThePage) {
    for (int mode : kModes) {
        SCOPED_TRACE(mode);
        const PageRun run = RunPage(UserDefinedLineStylesDemo, Static(mode));
        const StylePage p = ReadStylePage(run.body);
        EXPECT_TRUE(p.labels.empty());
        ASSERT_GT(p.lines.size(), 32u) << "more than two cycles of patterns";
        for (std::size_t i = 0; i < p.lines.size(); ++i) {
            SCOPED_TRACE(i);
            const StyledLine& l = p.lines[i];
            EXPECT_EQ(4, l.style);
            EXPECT_EQ(1, l.thickness);
            EXPECT_EQ((1LL << (i % 16 + 1)) - 1, l.pattern);
            EXPECT_EQ(static_cast<long long>(4 + 5 * i), l.x1);
            EXPECT_EQ(l.x1, l.x2) << "vertical";
            EXPECT_EQ(10, l.y1);
            EXPECT_EQ(p.vp.h() - 10, l.y2);
        }
        const long long last = p.lines.back().x1;
        EXPECT_LT(last, p.vp.x2 - 4) << "inside the page's right margin";
        EXPECT_GE(last + 5, p.vp.x2 - 4) << "no room left for one more line";
        pagetest::Stop();
    }
}

// Both style pages, whole.
TEST(LineStylePageSheets, PredefinedAndUser) {
    pagetest::ExpectSheetAfterPage("pages/linestyles_predefined", PreDefinedLineStylesDemo);
    pagetest::ExpectSheetAfterPage("pages/linestyles_user", UserDefinedLineStylesDemo);
}

}  // namespace
