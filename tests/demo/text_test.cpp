// The character set pages (every code once in rising order, lines that wrap
// by the width of "M" the library reports) and the justification page (its
// texts stacked by the heights the library reports, inside the viewport).
#include "kaleido.h"
#include "page_harness.h"
#include "pages.h"
#include "page_run.h"
#include "page_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pagetest::Call;
using pagetest::Q;

const char* const kFontNames[] = {"DefaultFont", "TriplexFont", "SmallFont", "SansSerifFont", "GothicFont"};

class TextPages : public ::testing::Test {
protected:
    void TearDown() override { pagetest::Stop(); }
};

// Walks ShowCharacter for codes first..last from line i: each character is
// drawn, then the line wraps when the position plus the width of "M" passes
// W. Returns the index after the run, or 0 after a mismatch.
std::size_t CheckCharacters(const std::vector<std::string>& t, std::size_t i, int first, int last, int W,
                            int& wraps) {
    for (int code = first; code <= last; ++code) {
        if (i + 3 > t.size()) {
            ADD_FAILURE() << "trace ends at code " << code;
            return 0;
        }
        const std::string drawn = "outtext(" + Q(std::string(1, static_cast<char>(code))) + ")";
        if (t[i] != drawn || !pagetest::StartsWith(t[i + 1], "getx() -> ") ||
            !pagetest::StartsWith(t[i + 2], "textwidth(\"M\") -> ")) {
            ADD_FAILURE() << "code " << code << " at line " << i << ": " << t[i] << " / " << t[i + 1]
                          << " / " << t[i + 2];
            return 0;
        }
        const long long x = pagetest::Result(t[i + 1]), w = pagetest::Result(t[i + 2]);
        i += 3;
        if (x + w > W) {
            if (i + 3 > t.size() || !pagetest::StartsWith(t[i], "gety() -> ") ||
                !pagetest::StartsWith(t[i + 1], "textheight(\"M\") -> ")) {
                ADD_FAILURE() << "no wrap after code " << code << " at x " << x;
                return 0;
            }
            const long long y = pagetest::Result(t[i]), h = pagetest::Result(t[i + 1]);
            if (t[i + 2] != Call("moveto", {2, y + h + 3})) {
                ADD_FAILURE() << "wrap after code " << code << ": " << t[i + 2];
                return 0;
            }
            i += 3;
            ++wraps;
        }
    }
    return i;
}

TEST_F(TextPages, StrokedFontPagesWrapAtTheRightEdge) {
    struct Case { int font, mode, size; };
    // Size by screen height: MaxY 479 (mode 1) or 199 (mode 3); the small font always 7.
    const Case cases[] = {{1, 1, 4}, {2, 1, 7}, {3, 1, 4}, {4, 1, 4}, {1, 3, 3}, {2, 3, 7}, {3, 3, 3}, {4, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.font << " mode " << c.mode);
        pagetest::Start(pagetest::Opts(c.mode, "x"));
        CharacterSetDemo(c.font);
        const auto t = pagetest::Trace();
        const pagetest::PageFrame f{MaxX, MaxY};
        EXPECT_LT(pagetest::Find(t, "outtextxy(" + std::to_string(MaxX / 2) + ", 2, " +
                                  Q(std::string(kFontNames[c.font]) + " character set") + ")"),
                  t.size());
        const auto body = pagetest::Body(t, f);
        ASSERT_GE(body.size(), 4u);
        const auto vp = pagetest::Results(body[0]);
        ASSERT_EQ(5u, vp.size()) << body[0];
        const int W = static_cast<int>(vp[2] - vp[0]);
        EXPECT_EQ("settextjustify(0, 2)", body[1]);
        EXPECT_EQ("moveto(2, 3)", body[2]);
        EXPECT_EQ(Call("settextstyle", {c.font, 0, c.size}), body[3]);
        int wraps = 0;
        const std::size_t end = CheckCharacters(body, 4, 33, 254, W, wraps);
        EXPECT_EQ(body.size(), end) << "the page draws nothing after its characters";
        EXPECT_GT(wraps, 0);
        pagetest::Stop();
    }
}

// The default font page: a coloured background where there is more than one
// drawing colour, the 255 codes at size 1, a 10-pixel gap and the same codes
// at size 2 on background colour 1. Font 0 is 8 x 8 dots per size step.
TEST_F(TextPages, DefaultFontPageShowsTwoBlocks) {
    for (int mode : {1, 4}) {
        SCOPED_TRACE(mode);
        pagetest::Start(pagetest::Opts(mode, "x"));
        CharacterSetDemo(0);
        const auto t = pagetest::Trace();
        const pagetest::PageFrame f{MaxX, MaxY};
        const auto body = pagetest::Body(t, f);
        ASSERT_GE(body.size(), 3u);
        const auto vp = pagetest::Results(body[0]);
        ASSERT_EQ(5u, vp.size());
        const int W = static_cast<int>(vp[2] - vp[0]), H = static_cast<int>(vp[3] - vp[1]);

        std::vector<std::string> head = {"settextjustify(0, 2)", "moveto(2, 3)"};
        if (MaxColor > 1)
            for (const std::string& l : {Call("setcolor", {1}), Call("setfillstyle", {1, 1}), Call("bar", {0, 0, W, H})})
                head.push_back(l);
        head.push_back(Call("setcolor", {MaxColor}));
        head.push_back(Call("settextstyle", {0, 0, 1}));
        ASSERT_GE(body.size(), head.size() + 1);
        for (std::size_t k = 0; k < head.size(); ++k) EXPECT_EQ(head[k], body[k + 1]);

        int wraps = 0;
        std::size_t i = CheckCharacters(body, head.size() + 1, 0, 254, W, wraps);
        ASSERT_NE(0u, i);
        // The first block's last line is not empty here, so a line end comes first.
        ASSERT_LT(i + 6, body.size());
        EXPECT_TRUE(pagetest::StartsWith(body[i], "getx() -> "));
        ASSERT_NE(2, pagetest::Result(body[i]));
        EXPECT_TRUE(pagetest::StartsWith(body[i + 1], "gety() -> "));
        EXPECT_EQ(Call("moveto", {2, pagetest::Result(body[i + 1]) + pagetest::Result(body[i + 2]) + 3}), body[i + 3]);
        EXPECT_TRUE(pagetest::StartsWith(body[i + 4], "gety() -> "));
        EXPECT_EQ(Call("moveto", {2, pagetest::Result(body[i + 4]) + 10}), body[i + 5]);
        EXPECT_EQ(Call("settextstyle", {0, 0, 2}), body[i + 6]);
        i += 7;
        if (MaxColor > 1) {
            EXPECT_EQ(Call("setbkcolor", {1}), body[i]);
            ++i;
        }
        i = CheckCharacters(body, i, 0, 254, W, wraps);
        ASSERT_NE(0u, i);
        ASSERT_EQ(i + 1, body.size());
        EXPECT_EQ(Call("setbkcolor", {0}), body[i]);

        // Where the lines start, from the font's 8-dot cells: each line holds
        // as many characters as fit before x + width passes W.
        std::vector<std::string> expected;
        int y = 3;
        for (int size : {1, 2}) {
            int x = 2;
            for (int code = 0; code <= 254; ++code) {
                x += 8 * size;
                if (x + 8 * size > W) {
                    x = 2;
                    y += 8 * size + 3;
                    expected.push_back(Call("moveto", {2, y}));
                }
            }
            if (size == 1) {
                if (x != 2) {
                    y += 8 + 3;
                    expected.push_back(Call("moveto", {2, y}));
                }
                y += 10;
                expected.push_back(Call("moveto", {2, y}));
            }
        }
        auto moves = pagetest::Only(body, {"moveto"});
        moves.erase(moves.begin());  // moveto(2, 3)
        EXPECT_EQ(expected, moves);
        pagetest::Stop();
    }
}

// A text as a page drew it, with the style and justification in force and
// the last heights and widths of "M" and "H" the library reported before it.
struct DrawnText {
    std::string text;
    long long x, y;
    long long font, direction, size;
    long long h, v;
    long long width_m, height_m, height_h;
    bool user_size;  // setusercharsize came before it
};

std::vector<DrawnText> TextsOf(const std::vector<std::string>& body) {
    std::vector<DrawnText> out;
    long long font = 0, direction = 0, size = 1, h = 1, v = 2, wm = 0, hm = 0, hh = 0;
    bool user = false;
    for (std::size_t i = 1; i < body.size(); ++i) {
        const std::string& line = body[i];
        const std::string op = pagetest::Name(line);
        const auto n = pagetest::Args(line);
        if (op == "settextstyle") font = n[0], direction = n[1], size = n[2];
        else if (op == "settextjustify") h = n[0], v = n[1];
        else if (op == "setusercharsize") user = n == std::vector<long long>{5, 6, 3, 2};
        else if (pagetest::StartsWith(line, "textwidth(\"M\")")) wm = pagetest::Result(line);
        else if (pagetest::StartsWith(line, "textheight(\"M\")")) hm = pagetest::Result(line);
        else if (pagetest::StartsWith(line, "textheight(\"H\")")) hh = pagetest::Result(line);
        else if (op == "outtextxy") {
            out.push_back({pagetest::TextOf(line), n[0], n[1], font, direction, size, h, v,
                           wm, hm, hh, user});
        } else {
            ADD_FAILURE() << "not a call of the text page: " << line;
        }
    }
    return out;
}

// The triplex font upright and on its side, in its four sizes one below the
// other in the middle, and at the user's size last; every text inside the
// viewport, placed by the heights and widths the library reported.
TEST_F(TextPages, VerticalHorizontalFourSizesAndTheUserSizeStackedInsideTheViewport) {
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        pagetest::Start(pagetest::Opts(mode, "x"));
        SetTextJustifyDemo();
        const auto t = pagetest::Trace();
        EXPECT_LT(pagetest::Find(t, "outtextxy(" + std::to_string(MaxX / 2) + ", 2, " +
                                        Q("SetTextJustify / SetUserCharSize demo") + ")"),
                  t.size());
        const auto body = pagetest::Body(t, pagetest::PageFrame{MaxX, MaxY});
        const pagetest::Viewport vp = pagetest::BodyViewport(body);
        const long long W = vp.w(), H = vp.h();
        const std::vector<DrawnText> texts = TextsOf(body);
        ASSERT_EQ(7u, texts.size());
        for (const DrawnText& d : texts) {
            SCOPED_TRACE(d.text);
            EXPECT_EQ(1, d.font) << "triplex";
            EXPECT_GE(d.x, 0);
            EXPECT_LE(d.x, W);
            EXPECT_GE(d.y, 0);
            EXPECT_LE(d.y, H);
        }

        const DrawnText& vertical = texts[0];
        EXPECT_EQ("Vertical", vertical.text);
        EXPECT_EQ(1, vertical.direction);
        EXPECT_EQ(4, vertical.size);
        EXPECT_EQ(2 * vertical.width_m, vertical.x) << "two letters in from the left";
        EXPECT_EQ(H - 2, vertical.y) << "standing on the bottom";
        EXPECT_EQ(1, vertical.h);
        EXPECT_EQ(0, vertical.v);

        const DrawnText& horizontal = texts[1];
        EXPECT_EQ("Horizontal", horizontal.text);
        EXPECT_EQ(0, horizontal.direction);
        EXPECT_EQ(4, horizontal.size);
        EXPECT_EQ(2 * horizontal.width_m, horizontal.x);
        EXPECT_EQ(2, horizontal.y) << "at the top";
        EXPECT_EQ(0, horizontal.h);
        EXPECT_EQ(2, horizontal.v);
        EXPECT_NE(vertical.width_m, 0);

        long long y = texts[2].height_h;  // the size 4 "H" of the heading
        EXPECT_GT(y, 0);
        for (int s = 1; s <= 4; ++s) {
            const DrawnText& d = texts[static_cast<std::size_t>(s + 1)];
            SCOPED_TRACE(s);
            EXPECT_EQ("Size " + std::to_string(s), d.text);
            EXPECT_EQ(0, d.direction);
            EXPECT_EQ(s, d.size);
            EXPECT_EQ(W / 2, d.x) << "centred";
            EXPECT_EQ(1, d.h);
            EXPECT_EQ(1, d.v);
            y += d.height_m;
            EXPECT_EQ(y, d.y) << "one height of its own size below the one before";
            if (s > 1) {
                EXPECT_GT(d.height_m, texts[static_cast<std::size_t>(s)].height_m) << "each size taller";
            }
        }
        const DrawnText& user = texts[6];
        EXPECT_EQ("User defined size!", user.text);
        EXPECT_TRUE(user.user_size) << "5/6 across, 3/2 down";
        EXPECT_EQ(0, user.size) << "the user's size selected";
        EXPECT_EQ(W / 2, user.x);
        EXPECT_EQ(y + texts[5].height_m / 2, user.y) << "half a line below size 4";
        EXPECT_EQ(1, user.h);
        EXPECT_EQ(2, user.v);
        pagetest::Stop();
    }
}

// The five character set pages on a 320 x 200 screen, taken at the prompt.
TEST(TextPageSheets, CharacterSets) {
    for (int font = 0; font <= 4; ++font)
        pagetest::ExpectSheetAtPrompt("pages/charset" + std::to_string(font), 3,
                                      [font] { CharacterSetDemo(font); });
    // The default font page on two colours: no coloured background.
    pagetest::ExpectSheetAtPrompt("pages/charset0-mono", 4, [] { CharacterSetDemo(0); });
}

}  // namespace
