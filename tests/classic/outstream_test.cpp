// graphics.h's stream output for C++: outstream and outstreamxy draw what
// was written into a stream line by line, as the same lines drawn one by one
// with outtext and outtextxy would, and empty the stream.
#include "fixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace classictest;

std::vector<unsigned> screen() {
    std::vector<unsigned> v;
    for (int y = 0; y <= getmaxy(); ++y)
        for (int x = 0; x <= getmaxx(); ++x) v.push_back(getpixel(x, y));
    return v;
}

struct Look { int font, dir, size, horiz, vert; };

std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "font " << l.font << " dir " << l.dir << " size " << l.size << " justify " << l.horiz << ","
              << l.vert;
}

const Look kLooks[] = {
    {DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT},
    {TRIPLEX_FONT, HORIZ_DIR, 2, CENTER_TEXT, BOTTOM_TEXT},
    {SCRIPT_FONT, VERT_DIR, 2, LEFT_TEXT, TOP_TEXT},
    {BOLD_FONT, HORIZ_DIR, 1, RIGHT_TEXT, CENTER_TEXT},
};

void use(const Look& l) {
    settextstyle(l.font, l.dir, l.size);
    settextjustify(l.horiz, l.vert);
}

TEST_F(Classic, OutstreamxyDrawsEachLineATextHeightFurther) {
    start_detect();
    for (const Look& l : kLooks) {
        use(l);
        const int h = textheight("M");
        // Line k at k text heights down, or to the right for vertical text;
        // an empty line takes its place and draws nothing.
        const int x = 200, y = l.dir == VERT_DIR ? 300 : 100;
        const auto line = [&](int k, const char* text) {
            l.dir == VERT_DIR ? outtextxy(x + k * h, y, text) : outtextxy(x, y + k * h, text);
        };
        cleardevice();
        line(0, "Score 42");
        line(1, "Lives");
        line(3, "end");
        const std::vector<unsigned> expected = screen();
        ASSERT_NE(std::vector<unsigned>(expected.size(), 0), expected) << l;

        cleardevice();
        moveto(7, 9);
        bgiout << "Score " << 42 << "\nLives\n\nend";
        outstreamxy(x, y);
        EXPECT_EQ(grOk, graphresult()) << l;
        EXPECT_TRUE(expected == screen()) << l;
        EXPECT_EQ("", bgiout.str()) << l;
        EXPECT_EQ(7, getx()) << l;
        EXPECT_EQ(9, gety()) << l;
    }
}

TEST_F(Classic, OutstreamGoesOnFromThePositionAndLeavesItAfterTheLastLine) {
    start_detect();
    settextstyle(COMPLEX_FONT, HORIZ_DIR, 2);
    const int h = textheight("M");
    // What the calls below draw, line by line: a call's later lines start
    // below where that call began.
    moveto(30, 40);
    outtext("ab");
    const int x1 = getx();
    outtext("cd");
    moveto(x1, 40 + h);
    outtext("ef");
    moveto(x1, 40 + 2 * h);
    outtext("gh");
    const std::vector<unsigned> expected = screen();
    const int end_x = getx(), end_y = gety();

    cleardevice();
    moveto(30, 40);
    bgiout << "ab";
    outstream();
    EXPECT_EQ(x1, getx());
    EXPECT_EQ(40, gety());
    bgiout << "cd\nef\n";
    outstream();
    EXPECT_EQ(x1, getx());  // a closing newline: the start of the next line
    EXPECT_EQ(40 + 2 * h, gety());
    bgiout << "gh";
    outstream();
    EXPECT_TRUE(expected == screen());
    EXPECT_EQ(end_x, getx());
    EXPECT_EQ(end_y, gety());
}

TEST_F(Classic, AStreamOfItsOwnIsEmptiedAndLeftReadyForMore) {
    start_detect();
    bgiout << "kept";
    std::ostringstream own;
    own << "drawn";
    own.setstate(std::ios::failbit);  // a failed write before: still drawn, then usable again
    outstreamxy(10, 10, own);
    EXPECT_EQ("", own.str());
    EXPECT_TRUE(own.good());
    own << 7;
    EXPECT_EQ("7", own.str());
    EXPECT_EQ("kept", bgiout.str());  // another stream stays as it was
    bgiout.str("");
    unsigned lit = 0;
    for (unsigned p : screen()) lit += p != 0;
    EXPECT_GT(lit, 0u);

    // With graphics closed the text cannot be drawn, and the stream is
    // emptied all the same.
    closegraph();
    bgiout << "nowhere\nto go";
    outstream();
    EXPECT_EQ(grNoInitGraph, graphresult());
    EXPECT_EQ("", bgiout.str());
}

}  // namespace
