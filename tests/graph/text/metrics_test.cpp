// textwidth and textheight per font and size, and the settings they read.
#include "text_fixture.h"

namespace {

using namespace text_test;

// Sets a font, direction and size with settextstyle, then compares the measured text with fixed
// pixel figures. Size 0 stands apart: it scales by the factors last given to setusercharsize, so
// the tests that use it set those first. The last two tests read the settings back, after refused
// calls and on a freshly opened page. Each test starts from the fixture's new context, so none
// depends on another's settings.
struct Metric { int font, size; const char* text; int width, height; };

class MetricsTest : public TextTest {};

// The bitmap font, 0, takes 8 pixels a character each way, times the size: "Hello" at 2 is 5 * 8 *
// 2 = 80 by 16. For font 1, "M" is 26 units, so at size 3 it is 26 * 3 * 8 / (4 * 7) = 22.3, hence
// 23. Empty text has no width but keeps the line's height.
TEST_F(MetricsTest, WidthAndHeightPerFontAndSize) {
    // Stroked fonts: units * size * mul / (4 * div), rounded up; every font
    // but small at 8/7 a unit, small at 1/2; 33 units high, the joined hands
    // (5 and 7) 38 for their longer descenders.
    const Metric table[] = {
        {0, 1, "Hello", 40, 8},   {0, 2, "Hello", 80, 16},  {0, 10, "Hello", 400, 80},
        {0, 1, "", 0, 8},         {1, 1, "M", 8, 10},       {1, 3, "M", 23, 29},
        {1, 4, "M", 30, 38},      {1, 4, "Hello", 100, 38}, {1, 10, "M", 75, 95},
        {2, 4, "M", 12, 17},      {2, 7, "M", 21, 29},      {2, 10, "M", 30, 42},
        {3, 4, "M", 28, 38},      {3, 1, "Hello", 22, 10},  {4, 4, "M", 32, 38},
        {4, 2, "Hello", 44, 19},  {5, 4, "M", 38, 44},      {5, 10, "Hello", 183, 109},
        {6, 1, "Hello", 22, 10},  {6, 4, "M", 28, 38},      {7, 4, "Hello", 76, 44},
        {8, 4, "M", 29, 38},      {8, 10, "Hello", 243, 95}, {9, 4, "M", 28, 38},
        {10, 1, "M", 8, 10},      {10, 4, "Hello", 106, 38},
    };
    for (const Metric& m : table) {
        graph::settextstyle(m.font, 0, m.size);
        EXPECT_EQ(m.width, graph::textwidth(m.text)) << "font " << m.font << " size " << m.size << " " << m.text;
        EXPECT_EQ(m.height, graph::textheight(m.text)) << "font " << m.font << " size " << m.size;
    }
}

TEST_F(MetricsTest, SmallAtSevenReadsLikeTriplexAtThree) {
    graph::settextstyle(1, 0, 3);
    const int triplex = graph::textheight("H");
    graph::settextstyle(2, 0, 7);
    // 33 units come to 28.3 in triplex and 28.9 in small, both rounded up to 29.
    EXPECT_NEAR(triplex, graph::textheight("H"), 2);
}

TEST_F(MetricsTest, DirectionDoesNotChangeTheMeasures) {
    graph::settextstyle(1, 0, 4);
    const int w = graph::textwidth("Vertical"), h = graph::textheight("Vertical");
    graph::settextstyle(1, 1, 4);
    EXPECT_EQ(w, graph::textwidth("Vertical"));
    EXPECT_EQ(h, graph::textheight("Vertical"));
}

TEST_F(MetricsTest, UserSizeScalesEachAxis) {
    graph::setusercharsize(5, 6, 3, 2);
    graph::settextstyle(1, 0, 0);
    EXPECT_EQ(25, graph::textwidth("M"));   // 26 * 5/6 * 8/7 = 24.8
    EXPECT_EQ(57, graph::textheight("M"));  // 33 * 3/2 * 8/7 = 56.6
    graph::settextstyle(0, 0, 0);
    EXPECT_EQ(34, graph::textwidth("Hello"));  // 40 * 5/6 = 33.3
    // 8 * 3/2 is exactly 12, so nothing is rounded.
    EXPECT_EQ(12, graph::textheight("Hello"));
}

TEST_F(MetricsTest, BadSettingsChangeNothing) {
    graph::settextstyle(1, 1, 4);
    graph::settextjustify(1, 1);
    graph::setusercharsize(2, 3, 4, 5);
    // Reading the result clears it, so each check below sees the code of its own call.
    graph::graphresult();
    struct Bad { int font, dir, size, result; };
    // A font number above 10 gives -14; a negative one gives -11, as a wrong direction or size
    // does.
    for (const Bad& b : {Bad{-1, 0, 1, -11}, Bad{0, 2, 1, -11}, Bad{0, -1, 1, -11}, Bad{0, 0, 11, -11},
                         Bad{0, 0, -1, -11}, Bad{11, 0, 1, -14}, Bad{1000, 0, 1, -14}}) {
        graph::settextstyle(b.font, b.dir, b.size);
        EXPECT_EQ(b.result, graph::graphresult()) << b.font << " " << b.dir << " " << b.size;
    }
    for (auto [h, v] : {std::pair{3, 0}, {-1, 0}, {0, 3}, {0, -1}}) {
        graph::settextjustify(h, v);
        EXPECT_EQ(-11, graph::graphresult());
    }
    for (auto [a, b, c, d] : {std::tuple{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, -2, 1}, {1, 1, 1, 40000}}) {
        graph::setusercharsize(a, b, c, d);
        EXPECT_EQ(-11, graph::graphresult());
    }
    const graph::TextSettings t = graph::gettextsettings();
    EXPECT_EQ((std::array{1, 1, 4, 1, 1}), (std::array{t.font, t.direction, t.charsize, t.horiz, t.vert}));
    graph::settextstyle(1, 0, 0);
    // Had the 1/1 width factor of a refused call been kept, this would be 30.
    EXPECT_EQ(20, graph::textwidth("M"));  // 26 * 2/3 * 8/7 = 19.8
}

TEST_F(MetricsTest, DefaultsAfterOpening) {
    const graph::TextSettings t = graph::gettextsettings();
    EXPECT_EQ((std::array{0, 0, 1, 0, 2}), (std::array{t.font, t.direction, t.charsize, t.horiz, t.vert}));
}

}  // namespace
