// The text pages: one character set page per font, and the page of
// justification, the standard triplex sizes and a user character size.
#include "kaleido.h"
#include "pages.h"

#include "graph.h"

#include <array>
#include <cstdint>
#include <string>

using std::int16_t;
using std::int32_t;

namespace {

// Size of each stroked font on its character set page, by screen height:
// [font][0] below 200 lines (MaxY < 200), [font][1] otherwise. Font 0 draws
// at sizes 1 and 2 of its own and has no entry.
constexpr std::array<std::array<int, 2>, 5> CharSizeTable = {{
    {0, 0},  // default font: unused
    {3, 4},  // triplex
    {7, 7},  // small
    {3, 4},  // sans serif
    {3, 4},  // gothic
}};

}  // namespace

void CharacterSetDemo(int font) {
    OpenDemoWindow(FontName(font) + " character set");
    const graph::ViewPort vp = graph::getviewsettings();
    const auto W = static_cast<int16_t>(vp.x2 - vp.x1);
    const auto H = static_cast<int16_t>(vp.y2 - vp.y1);

    // Each query is its own statement: the order of the calls is part of the page.
    auto NextLine = [] {
        const int y = graph::gety();
        const int th = graph::textheight("M");
        graph::moveto(2, static_cast<int16_t>(y + th + 3));
    };
    auto ShowCharacter = [&](int code) {
        const char c = static_cast<char>(code);
        graph::outtext(std::string_view(&c, 1));
        const int32_t x = graph::getx();
        const int32_t mw = graph::textwidth("M");
        if (x + mw > W) NextLine();
    };

    graph::settextjustify(0, 2);
    graph::moveto(2, 3);
    if (font >= 1) {
        graph::settextstyle(font, 0, CharSizeTable[static_cast<std::size_t>(font)][MaxY >= 200 ? 1 : 0]);
        for (int code = 33; code <= 254; ++code) ShowCharacter(code);
    } else {
        // The coloured background is left out where colour 1 is the only
        // drawing colour: the characters would vanish in it.
        if (MaxColor > 1) {
            graph::setcolor(1);
            graph::setfillstyle(1, 1);
            graph::bar(0, 0, W, H);
        }
        graph::setcolor(MaxColor);
        graph::settextstyle(0, 0, 1);
        for (int code = 0; code <= 254; ++code) ShowCharacter(code);
        if (graph::getx() != 2) NextLine();
        const int y = graph::gety();
        graph::moveto(2, static_cast<int16_t>(y + 10));
        graph::settextstyle(0, 0, 2);
        if (MaxColor > 1) graph::setbkcolor(1);
        for (int code = 0; code <= 254; ++code) ShowCharacter(code);
        graph::setbkcolor(0);
    }
    WaitForNextPage();
}

void SetTextJustifyDemo() {
    OpenDemoWindow("SetTextJustify / SetUserCharSize demo");
    const graph::ViewPort vp = graph::getviewsettings();

    graph::settextstyle(1, 1, 4);
    auto Y = static_cast<int16_t>((vp.y2 - vp.y1) - 2);
    graph::settextjustify(1, 0);
    graph::outtextxy(static_cast<int16_t>(2 * graph::textwidth("M")), Y, "Vertical");

    graph::settextstyle(1, 0, 4);
    graph::settextjustify(0, 2);
    graph::outtextxy(static_cast<int16_t>(2 * graph::textwidth("M")), 2, "Horizontal");

    graph::settextjustify(1, 1);
    const auto X = static_cast<int16_t>((vp.x2 - vp.x1) / 2);
    Y = static_cast<int16_t>(graph::textheight("H"));
    int16_t Hm = 0;
    for (int S = 1; S <= 4; ++S) {
        graph::settextstyle(1, 0, S);
        Hm = static_cast<int16_t>(graph::textheight("M"));
        Y = static_cast<int16_t>(Y + Hm);
        graph::outtextxy(X, Y, "Size " + IntToText(S));
    }
    Y = static_cast<int16_t>(Y + Hm / 2);

    graph::settextjustify(1, 2);
    graph::setusercharsize(5, 6, 3, 2);
    graph::settextstyle(1, 0, 0);
    graph::outtextxy(static_cast<int16_t>((vp.x2 - vp.x1) / 2), Y, "User defined size!");
    WaitForNextPage();
}
