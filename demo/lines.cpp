// The line pages: a chord star drawn with moveto/lineto, a block figure built
// from relative moves and lines, and the bouncing line with its mirror images.
#include "kaleido.h"
#include "pages.h"

#include "console.h"
#include "graph.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

using std::int16_t;
using std::int32_t;
using std::uint16_t;

namespace {

// Rounds halves away from zero and keeps the low 16 bits, as the page
// arithmetic does.
int16_t Nearest(double x) { return static_cast<int16_t>(std::lround(x)); }

}  // namespace

void MoveToDemo() {
    OpenDemoWindow("MoveTo, LineTo demonstration");

    uint16_t Xasp = 0, Yasp = 0;
    GetAspectFactors(Xasp, Yasp);
    const graph::ViewPort vp = graph::getviewsettings();
    const auto W = static_cast<int16_t>(vp.x2 - vp.x1);
    const auto H = static_cast<int16_t>(vp.y2 - vp.y1);

    auto ScaleByAspect = [&](int16_t v) -> int16_t {
        return static_cast<int16_t>(int32_t{v} * int32_t{Xasp} / int32_t{Yasp});
    };

    const auto CentreX = static_cast<int16_t>(W / 2);
    const auto CentreY = static_cast<int16_t>(H / 2);
    auto Radius = static_cast<uint16_t>(CentreY);
    // The search counts in 16 bits and may wrap: at extreme aspect ratios the
    // corrected radius wraps too, and the margin is reached beyond 32767
    // (at 65535 / 1 with CentreY + 32769). When no 16-bit radius reaches it
    // (32768 / 1, or a ratio too small for even 32767), the search stops
    // once it has tried them all, back at its start: CentreY.
    const uint16_t First = Radius;
    while (static_cast<int16_t>(CentreY + ScaleByAspect(static_cast<int16_t>(Radius))) <
           static_cast<int16_t>(H - 20)) {
        if (++Radius == First) break;
    }

    struct PointType { int16_t X, Y; };
    std::array<PointType, 15> Point{};
    for (int i = 0; i < 15; ++i) {
        const double a = (24.0 * i) * std::numbers::pi / 180.0;
        Point[i].X = static_cast<int16_t>(CentreX + Nearest(Radius * std::cos(a)));
        Point[i].Y = static_cast<int16_t>(CentreY - ScaleByAspect(Nearest(Radius * std::sin(a))));
    }

    graph::circle(CentreX, CentreY, Radius);
    for (int i = 0; i < 15; ++i)
        for (int j = i; j < 15; ++j) {
            graph::moveto(Point[i].X, Point[i].Y);
            graph::lineto(Point[j].X, Point[j].Y);
        }

    WaitForNextPage();
}

void LineRelDemo() {
    OpenDemoWindow("LineRel / MoveRel demonstration");

    graph::ViewPort vp = graph::getviewsettings();
    // One pixel wider on every side: the field then meets the page frame.
    graph::setviewport(vp.x1 - 1, vp.y1 - 1, vp.x2 + 1, vp.y2 + 1, true);
    vp = graph::getviewsettings();
    const auto W = static_cast<int16_t>(vp.x2 - vp.x1);
    const auto H = static_cast<int16_t>(vp.y2 - vp.y1);

    const auto U = static_cast<int16_t>(W / 9);
    const auto V = static_cast<int16_t>(H / 8);
    const auto X0 = static_cast<int16_t>(int32_t{static_cast<int16_t>(W / 2)} - std::lround(2.5 * U));
    const auto Y0 = static_cast<int16_t>(H / 2 - 3 * V);
    auto n = [](int value) { return static_cast<int16_t>(value); };  // 16-bit steps

    std::array<graph::Point, 12> P{};
    P[0] = {0, 0};
    P[1] = {W, 0};
    P[2] = {W, H};
    P[3] = {0, H};
    P[4] = {0, 0};
    graph::moveto(X0, Y0);
    const std::array<graph::Point, 7> outline{{
        {0, V}, {U, n(-V)}, {n(4 * U), 0}, {0, n(5 * V)}, {n(-U), V}, {n(-4 * U), 0}, {0, n(-5 * V)},
    }};
    for (std::size_t k = 0; k < outline.size(); ++k) {
        graph::moverel(outline[k].x, outline[k].y);
        const int x = graph::getx();
        const int y = graph::gety();
        P[5 + k] = {x, y};
    }

    static constexpr std::array<std::uint8_t, 8> Diamond{0x00, 0x10, 0x28, 0x44, 0x28, 0x10, 0x00, 0x00};
    graph::setfillpattern(Diamond, MaxColor);
    // The border and the figure joined by one segment run both ways: with the
    // even-odd rule the pattern fills the field and leaves the figure clear.
    graph::fillpoly(P);

    graph::moverel(U, n(-V));
    graph::linerel(0, n(5 * V));
    graph::linerel(n(2 * U), 0);
    graph::linerel(0, n(-3 * V));
    graph::linerel(U, n(-V));
    graph::linerel(0, n(5 * V));
    graph::moverel(0, n(-5 * V));
    graph::linerel(n(-2 * U), 0);
    graph::linerel(0, n(3 * V));
    graph::linerel(n(-U), V);
    graph::moverel(U, n(-V));
    graph::linerel(U, 0);
    graph::moverel(0, n(-2 * V));
    graph::linerel(n(-U), 0);

    graph::floodfill(W / 2, H / 2, MaxColor);

    WaitForNextPage();
}

void LineDemo() {
    OpenDemoWindow("Line demonstration");
    ShowStatusLine("Esc aborts or press a key ...");

    const graph::ViewPort vp = graph::getviewsettings();
    // Taken from the lower-right corner, not from the size: see the mirror
    // centre, which therefore sits slightly off the viewport's middle.
    const auto Xmax = static_cast<int16_t>(vp.x2 - 1);
    const auto Ymax = static_cast<int16_t>(vp.y2 - 3);
    const auto CentreX = static_cast<int16_t>(vp.x2 / 2);
    const auto CentreY = static_cast<int16_t>(vp.y2 / 2);

    int16_t X1 = CentreX, Y1 = CentreY, X2 = CentreX, Y2 = CentreY;
    int16_t dX1 = 0, dX2 = 0, dY1 = 0, dY2 = 0;
    int16_t C1 = 0, C2 = 0, C3 = 0, C4 = 0;
    int16_t ColourCountdown = 0;
    int16_t DeltaCountdown = 0;
    struct LineType { int16_t X1, Y1, X2, Y2; };
    std::array<LineType, 101> LineHistory{};  // entries 1..100
    LineHistory.fill({CentreX, CentreY, CentreX, CentreY});
    int16_t Index = 1;

    auto ChooseColours = [&] {
        C1 = RandomColor();
        C2 = RandomColor();
        C3 = RandomColor();
        C4 = RandomColor();
        ColourCountdown = static_cast<int16_t>(3 * (Random(5) + 1));
    };
    auto BounceStep = [](int16_t& p, int16_t& d, int16_t bound) {
        const auto next = static_cast<int16_t>(p + d);
        if (next < 1 || next > bound)
            d = static_cast<int16_t>(-d);
        else
            p = next;
    };
    auto MirrorLines = [&](int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                           int16_t c1, int16_t c2, int16_t c3, int16_t c4) {
        const auto mx1 = static_cast<int16_t>(Xmax - x1), mx2 = static_cast<int16_t>(Xmax - x2);
        const auto my1 = static_cast<int16_t>(Ymax - y1), my2 = static_cast<int16_t>(Ymax - y2);
        graph::setcolor(c1);
        graph::line(x1, y1, x2, y2);
        graph::setcolor(c2);
        graph::line(mx1, y1, mx2, y2);
        graph::setcolor(c3);
        graph::line(x1, my1, x2, my2);
        graph::setcolor(c4);
        graph::line(mx1, my1, mx2, my2);
    };

    ChooseColours();
    do {
        const LineType& oldest = LineHistory[Index];
        MirrorLines(oldest.X1, oldest.Y1, oldest.X2, oldest.Y2, 0, 0, 0, 0);
        if (ColourCountdown == 0) ChooseColours();
        if (DeltaCountdown == 0) {
            dX1 = static_cast<int16_t>(Random(16) - 8);
            dX2 = static_cast<int16_t>(Random(16) - 8);
            dY1 = static_cast<int16_t>(Random(16) - 8);
            dY2 = static_cast<int16_t>(Random(16) - 8);
            DeltaCountdown = static_cast<int16_t>(2 * (Random(4) + 1));
        }
        BounceStep(X1, dX1, Xmax);
        BounceStep(X2, dX2, Xmax);
        BounceStep(Y1, dY1, Ymax);
        BounceStep(Y2, dY2, Ymax);
        if (Random(5) == 3) {
            X1 = static_cast<int16_t>((X1 + X2) / 2);
            Y2 = static_cast<int16_t>((Y1 + Y2) / 2);
        }
        MirrorLines(X1, Y1, X2, Y2, C1, C2, C3, C4);
        LineHistory[Index] = {X1, Y1, X2, Y2};
        Index = static_cast<int16_t>(Index == 100 ? 1 : Index + 1);
        --ColourCountdown;
        --DeltaCountdown;
    } while (!console::keypressed());

    WaitForNextPage();
}
