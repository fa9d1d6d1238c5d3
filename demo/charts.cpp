// The chart pages: a pie with one slice pulled out and labels placed around
// its rim, a 3-D bar chart and a flat one.
#include "kaleido.h"
#include "pages.h"

#include "graph.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

using std::int16_t;
using std::int32_t;
using std::uint16_t;

namespace {

int16_t Nearest(double x) { return static_cast<int16_t>(std::lround(x)); }

// What tells the 3-D chart from the flat one.
struct BarChart {
    const char* title;
    const char* caption;
    int16_t top_margin;          // of the chart viewport below the page viewport's top
    int columns;                 // x steps across the axis
    bool three_d;
    int16_t first_label;         // text of the first x-axis tick
    std::span<const double> heights;  // in y-scale units, one per bar
    std::span<const int> styles;      // fill style per bar
};

// Axes, a y scale 0..5 and one bar per column, each with a random fill
// colour drawn as the bar comes up.
void DrawBarChart(const BarChart& chart) {
    OpenDemoWindow(chart.title);

    const auto M = static_cast<uint16_t>(3 * graph::textheight("M"));
    const graph::ViewPort V = graph::getviewsettings();

    graph::settextjustify(1, 2);
    graph::settextstyle(1, 0, 4);
    graph::outtextxy(MaxX / 2, 6, chart.caption);
    graph::settextstyle(0, 0, 1);

    graph::setviewport(V.x1 + 50, V.y1 + chart.top_margin, V.x2 - 50, V.y2 - 10, true);
    const graph::ViewPort vp = graph::getviewsettings();
    const auto W = static_cast<int16_t>(vp.x2 - vp.x1);
    const auto H = static_cast<int16_t>(vp.y2 - vp.y1);
    // A signed size less an unsigned margin is worked out in 32 bits.
    const int32_t Bottom = int32_t{H} - M;

    graph::line(M, M, M, Bottom);
    graph::line(M, Bottom, int32_t{W} - M, Bottom);

    const double YStep = (int32_t{H} - 2 * int32_t{M}) / 5.0;
    const double XStep = (int32_t{W} - 2 * int32_t{M}) / static_cast<double>(chart.columns);

    graph::settextjustify(0, 1);
    auto y = static_cast<int16_t>(Bottom);
    for (int i = 0; i <= 5; ++i) {
        graph::line(M / 2, y, M, y);
        graph::outtextxy(0, y, IntToText(i));
        y = Nearest(y - YStep);  // from the rounded previous tick
    }

    const auto Depth = chart.three_d ? static_cast<int16_t>(std::trunc(XStep * 0.25)) : int16_t{0};

    graph::settextjustify(1, 2);
    auto x = static_cast<int16_t>(M);
    const int bars = static_cast<int>(chart.heights.size());
    for (int i = 1; i <= chart.columns + 1; ++i) {
        graph::setcolor(MaxColor);
        graph::line(x, Bottom, x, int32_t{H} - 3 - M / 2);  // below the axis
        graph::outtextxy(x, int32_t{H} - M / 2, IntToText(chart.first_label + i - 1));
        if (i <= bars) {
            graph::setfillstyle(chart.styles[i - 1], RandomColor());
            graph::setcolor(MaxColor);
            const int16_t Top = Nearest(Bottom - chart.heights[i - 1] * YStep);
            if (chart.three_d) {
                const int16_t Right = Nearest(x + XStep - Depth);
                graph::bar3d(x, Top, Right, Bottom - 1, Depth, true);
                graph::floodfill(Right, Top - 1, MaxColor);  // top face
                graph::floodfill(Right + 1, Top, MaxColor);  // side face
            } else {
                const int16_t Right = Nearest(x + XStep);
                graph::bar(x, Top, Right, Bottom - 1);
                graph::rectangle(x, Top, Right, Bottom - 1);
            }
        }
        x = Nearest(x + XStep);
    }

    WaitForNextPage();
}

}  // namespace

void PieSliceDemo() {
    OpenDemoWindow("PieSlice / GetAspectRatio demonstration");

    uint16_t Xasp = 0, Yasp = 0;
    GetAspectFactors(Xasp, Yasp);
    const graph::ViewPort vp = graph::getviewsettings();
    const auto W = static_cast<int16_t>(vp.x2 - vp.x1);
    const auto H = static_cast<int16_t>(vp.y2 - vp.y1);

    auto ScaleByAspect = [&](int16_t v) -> int16_t {
        return static_cast<int16_t>(int32_t{v} * int32_t{Xasp} / int32_t{Yasp});
    };
    // Label positions are 16-bit coordinates: with a radius near the 16-bit
    // limit they wrap as the rest of the page's arithmetic does.
    auto Coord = [](int v) { return static_cast<int16_t>(v); };
    auto PolarOffset = [](int angle, int radius, int16_t& X, int16_t& Y) {
        const double a = angle * std::numbers::pi / 180.0;
        X = Nearest(radius * std::cos(a));
        Y = Nearest(radius * std::sin(a));
    };

    const auto CentreX = static_cast<int16_t>(W / 2);
    const auto CentreY = static_cast<int16_t>(H / 2 + 20);
    // The radius as pieslice takes it, an unsigned 16-bit count; the search
    // may wrap it, and at extreme aspect ratios the corrected radius wraps
    // too (at 65535 / 1 the search ends at 32769). When no 16-bit radius
    // reaches Wanted (32768 / 1, or a ratio too small for even 32767), the
    // search stops once it has tried them all, back at its start: H div 3.
    auto Radius = static_cast<uint16_t>(H / 3);
    const int32_t Wanted = std::lround(H / 3.6);
    const uint16_t First = Radius;
    while (int32_t{ScaleByAspect(static_cast<int16_t>(Radius))} < Wanted) {
        if (++Radius == First) break;
    }

    graph::settextstyle(1, 0, 4);
    graph::settextjustify(1, 2);
    graph::outtextxy(CentreX, 0, "This is a pie chart!");
    graph::settextstyle(1, 0, 3);

    int16_t X = 0, Y = 0;

    graph::setfillstyle(1, RandomColor());
    graph::pieslice(CentreX + 10, CentreY - ScaleByAspect(10), 0, 90, Radius);
    PolarOffset(45, Radius, X, Y);
    graph::settextjustify(0, 0);
    graph::outtextxy(Coord(CentreX + 10 + X + graph::textwidth("H")),
                     Coord(CentreY - ScaleByAspect(static_cast<int16_t>(Y + 10))), "25 %");

    graph::setfillstyle(7, RandomColor());
    graph::pieslice(CentreX, CentreY, 225, 360, Radius);
    PolarOffset(293, Radius, X, Y);
    graph::settextjustify(0, 2);
    graph::outtextxy(Coord(CentreX + X + graph::textwidth("H")), Coord(CentreY - ScaleByAspect(Y)), "37.5 %");

    graph::setfillstyle(9, RandomColor());
    graph::pieslice(CentreX - 10, CentreY, 135, 225, Radius);
    PolarOffset(180, Radius, X, Y);
    graph::settextjustify(2, 1);
    graph::outtextxy(Coord(CentreX - 10 + X - graph::textwidth("H")), Coord(CentreY - ScaleByAspect(Y)), "25 %");

    graph::setfillstyle(10, RandomColor());
    graph::pieslice(CentreX, CentreY, 90, 135, Radius);
    PolarOffset(112, Radius, X, Y);
    graph::settextjustify(2, 0);
    graph::outtextxy(Coord(CentreX + X - graph::textwidth("H")), Coord(CentreY - ScaleByAspect(Y)), "12.5 %");

    WaitForNextPage();
}

void Bar3DDemo() {
    static constexpr std::array<double, 7> Heights{1.0, 4.5, 3.0, 2.2, 3.9, 1.8, 0.7};
    static constexpr std::array<int, 7> Styles{1, 2, 3, 4, 5, 6, 7};
    DrawBarChart({"Bar3D / Rectangle demonstration", "These are 3D bars !", 40, 7, true, 0,
                  Heights, Styles});
}

void BarDemo() {
    static constexpr std::array<double, 5> Heights{1, 3, 5, 2, 4};
    static constexpr std::array<int, 5> Styles{1, 3, 10, 5, 9};
    DrawBarChart({"Bar / Rectangle demonstration", "These are 2D bars !", 30, 5, false, 1,
                  Heights, Styles});
}
