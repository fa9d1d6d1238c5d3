// Golden type specimens: each font's characters flowed over a page, as the
// character set pages show them. A change to a glyph, to the scale or to the
// layout shows up here as a picture to review.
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
                                           Sheet{3, 4, "sansserif"}, Sheet{4, 4, "gothic"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
