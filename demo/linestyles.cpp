// The line style pages: the four built-in styles at both widths, and
// user patterns that gain one bit from line to line.
#include "kaleido.h"
#include "pages.h"

#include "graph.h"

#include <cstdint>

using std::int16_t;
using std::uint16_t;

namespace {

// Colour 1 behind the lines, so that the gaps of the patterns show; a
// two-colour device has no colour to spare and keeps the cleared area.
void DrawColouredBackground(int16_t W, int16_t H) {
    if (MaxColor > 1) {
        graph::setcolor(1);
        graph::setfillstyle(1, 1);
        graph::bar(0, 0, W, H);
    }
    graph::setcolor(MaxColor);
}

}  // namespace

void PreDefinedLineStylesDemo() {
    OpenDemoWindow("Pre-defined line styles");

    const graph::ViewPort vp = graph::getviewsettings();
    const auto W = static_cast<int16_t>(vp.x2 - vp.x1);
    const auto H = static_cast<int16_t>(vp.y2 - vp.y1);
    DrawColouredBackground(W, H);

    int16_t X = 35;
    const int16_t Y = 10;
    const auto Step = static_cast<int16_t>(W / 11);
    // The lower ends are measured from the viewport's lower edge on the
    // screen (y2), not from its height.
    const auto y2 = static_cast<int16_t>(vp.y2);

    auto DrawStyles = [&](const char* heading, int thickness) {
        graph::settextjustify(0, 2);
        graph::outtextxy(X, Y, heading);
        graph::settextjustify(1, 2);
        for (int Style = 0; Style <= 3; ++Style) {
            graph::setlinestyle(Style, 0, thickness);
            graph::line(X, Y + 20, X, y2 - 40);
            graph::outtextxy(X, y2 - 30, IntToText(Style));
            X = static_cast<int16_t>(X + Step);
        }
    };

    DrawStyles("NormWidth", 1);
    X = static_cast<int16_t>(X + 2 * Step);
    DrawStyles("ThickWidth", 3);

    WaitForNextPage();
}

void UserDefinedLineStylesDemo() {
    OpenDemoWindow("User defined line styles");

    const graph::ViewPort vp = graph::getviewsettings();
    const auto W = static_cast<int16_t>(vp.x2 - vp.x1);
    const auto H = static_cast<int16_t>(vp.y2 - vp.y1);
    DrawColouredBackground(W, H);

    int16_t X = 4;
    const int16_t Y = 10;
    uint16_t Pattern = 0;
    int16_t Bit = 0;
    while (X < vp.x2 - 4) {
        Pattern = static_cast<uint16_t>(Pattern | (1u << Bit));
        graph::setlinestyle(4, Pattern, 1);
        graph::line(X, Y, X, H - Y);
        X = static_cast<int16_t>(X + 5);
        ++Bit;
        if (Pattern == 0xFFFF) {
            Bit = 0;
            Pattern = 0;
        }
    }

    WaitForNextPage();
}
