// The circle pages: random arcs closed into pie outlines, and random circles
// drawn with and without the aspect correction. Each runs until a key waits.
//
// The random numbers of one shape are drawn one statement at a time, never
// inside an argument list, whose order of evaluation is not fixed.
#include "kaleido.h"
#include "pages.h"

#include "console.h"
#include "graph.h"

#include <cstdint>

using std::uint16_t;

void ArcDemo() {
    OpenDemoWindow("Arc / GetArcCoords demonstration");
    ShowStatusLine("Esc aborts or press a key ...");

    const auto MaxRadius = static_cast<uint16_t>(MaxY / 10);
    do {
        graph::setcolor(RandomColor());
        const uint16_t EndAngle = Random(360);
        graph::setlinestyle(0, 0, 1);
        const int x = Random(MaxX);
        const int y = Random(MaxY);
        const int start = Random(EndAngle);
        const int radius = Random(MaxRadius);
        graph::arc(x, y, start, EndAngle, radius);
        const graph::ArcCoords ac = graph::getarccoords();
        graph::line(ac.x, ac.y, ac.xstart, ac.ystart);
        graph::line(ac.x, ac.y, ac.xend, ac.yend);
        PassMark();
    } while (!console::keypressed());

    WaitForNextPage();
}

void CorrectedCircleDemo() {
    OpenDemoWindow("Corrected circle demonstration");
    ShowStatusLine("Esc aborts or press a key ...");

    const auto MaxRadius = static_cast<uint16_t>(MaxY / 10);
    graph::setlinestyle(0, 0, 1);
    do {
        graph::setcolor(RandomColor());
        const int x = Random(MaxX);
        const int y = Random(MaxY);
        const int radius = Random(MaxRadius);
        graph::circle(x, y, radius);
        PassMark();
    } while (!console::keypressed());

    WaitForNextPage();
}

void UncorrectedCircleDemo() {
    OpenDemoWindow("Uncorrected circle demonstration");
    ShowStatusLine("Esc aborts or press a key ...");

    const auto MaxRadius = static_cast<uint16_t>(MaxY / 10);
    graph::setlinestyle(0, 0, 1);
    do {
        graph::setcolor(RandomColor());
        const int radius = Random(MaxRadius);
        const int x = Random(MaxX);
        const int y = Random(MaxY);
        // Equal radii and no correction: round only on square pixels.
        graph::ellipse(x, y, 0, 360, radius, radius);
        PassMark();
    } while (!console::keypressed());

    WaitForNextPage();
}
