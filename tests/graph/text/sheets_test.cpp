// Golden type specimens: each font's characters flowed over a page, as the
// character set pages show them, and the stroked fonts' box-drawing, block
// and shade characters put together into boxes in both directions. A change
// to a glyph, to the scale or to the layout shows up here as a picture to
// review.
#include "golden.h"
#include "text_fixture.h"

namespace {

using namespace text_test;

// Flows the codes from..to over the page at (2, 3), wrapping before a
// character that would pass the right edge.
void flow(int from, int to, int gap) {
    graph::moveto(2, graph::gety());
    for (int code = from; code <= to; ++code) {
        const std::string s(1, static_cast<char>(code));
        if (graph::getx() + graph::textwidth(s) > graph::getmaxx() - 2)
            graph::moveto(2, graph::gety() + graph::textheight("M") + gap);
        graph::outtext(s);
    }
    graph::moveto(2, graph::gety() + graph::textheight("M") + gap);
}

struct Sheet { int font, size; const char* name; };

class SheetTest : public TextTest, public ::testing::WithParamInterface<Sheet> {};

TEST_P(SheetTest, SpecimenMatchesGolden) {
    const Sheet sheet = GetParam();
    graph::settextjustify(0, 2);
    graph::moveto(2, 3);
    graph::settextstyle(sheet.font, 0, sheet.size);
    if (sheet.font == 0) {
        flow(0, 255, 3);
        graph::settextstyle(0, 0, 2);
        flow(0, 255, 3);
    } else {
        flow(33, 254, 3);
    }
    EXPECT_TRUE(golden::matches_page(std::string("text/") + sheet.name));
}

INSTANTIATE_TEST_SUITE_P(Fonts, SheetTest,
                         ::testing::Values(Sheet{0, 1, "bitmap"}, Sheet{1, 4, "triplex"}, Sheet{2, 7, "small"},
                                           Sheet{3, 4, "sansserif"}, Sheet{4, 4, "gothic"}, Sheet{5, 4, "script"},
                                           Sheet{6, 4, "simplex"}, Sheet{7, 4, "triplexscript"},
                                           Sheet{8, 4, "complex"}, Sheet{9, 4, "european"}, Sheet{10, 4, "bold"}),
                         [](const auto& info) { return std::string(info.param.name); });

class WordsTest : public TextTest {};

TEST_F(WordsTest, OneWordInEveryFontMatchesGolden) {
    // Every font on one page, a line each at the font's own height: the
    // faces side by side, with an accented letter, a fraction and a Greek
    // letter from the codes above 127.
    graph::settextjustify(0, 2);
    int y = 3;
    for (int font = 0; font <= fonts::kBuiltinFonts; ++font) {
        graph::settextstyle(font, 0, font ? 3 : 2);
        graph::outtextxy(4, y, "Fa\x87" "ade \xab \xe0");
        y += graph::textheight("M") + 2;
    }
    EXPECT_TRUE(golden::matches_page("text/words"));
}

// Four boxes of the character set's line characters, every one of them used
// once at least, filled with the blocks and shades; each line is one text
// line, so the rows lie at the text height and the boxes meet row to row.
const char* const kBoxRows[] = {
    "\xc9\xcd\xcb\xcd\xbb\xda\xc4\xc2\xc4\xbf",  // double and single frames
    "\xba\xb0\xba\xb1\xba\xb3\xb2\xb3\xdb\xb3",
    "\xcc\xcd\xce\xcd\xb9\xc3\xc4\xc5\xc4\xb4",
    "\xba\xdf\xba\xdc\xba\xb3\xdd\xb3\xde\xb3",
    "\xc8\xcd\xca\xcd\xbc\xc0\xc4\xc1\xc4\xd9",
    "\xd6\xc4\xd2\xc4\xb7\xd5\xcd\xd1\xcd\xb8",  // double verticals, double horizontals
    "\xba\xb0\xba\xb2\xba\xb3\xdf\xb3\xdc\xb3",
    "\xc7\xc4\xd7\xc4\xb6\xc6\xcd\xd8\xcd\xb5",
    "\xba\xb1\xba\xdb\xba\xb3\xdd\xb3\xde\xb3",
    "\xd3\xc4\xd0\xc4\xbd\xd4\xcd\xcf\xcd\xbe",
    "\xf4\xb0\xb0\xb1\xb1\xb2\xb2\xdb\xdb",      // the integral's halves, shades meeting
    "\xf5\xb0\xb0\xb1\xb1\xb2\xb2\xdb\xdb",
};

// The rows with their box's top-left corner at (x, y): down the page for
// horizontal text; for vertical text, which reads upwards, each row starting
// at the box's bottom and the rows going to the right.
void box_rows(int x, int y) {
    const bool vertical = graph::gettextsettings().direction == 1;
    const int bottom = y + graph::textwidth(kBoxRows[0]) - 1;
    graph::settextjustify(0, vertical ? 0 : 2);
    for (const char* row : kBoxRows) {
        graph::outtextxy(x, vertical ? bottom : y, row);
        (vertical ? x : y) += graph::textheight("M");
    }
}

class BoxSheetTest : public TextTest, public ::testing::WithParamInterface<Sheet> {};

TEST_P(BoxSheetTest, BoxesMatchGolden) {
    // The vertical copy one size smaller, so both fit the page side by side.
    const Sheet sheet = GetParam();
    graph::settextstyle(sheet.font, 0, sheet.size);
    box_rows(2, 3);
    const int right = 2 + graph::textwidth(kBoxRows[0]) + 8;
    graph::settextstyle(sheet.font, 1, sheet.size - 1);
    box_rows(right, 3);
    EXPECT_TRUE(golden::matches_page(std::string("text/boxes-") + sheet.name));
}

INSTANTIATE_TEST_SUITE_P(Fonts, BoxSheetTest,
                         ::testing::Values(Sheet{1, 4, "triplex"}, Sheet{2, 7, "small"}, Sheet{3, 4, "sansserif"},
                                           Sheet{4, 4, "gothic"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
