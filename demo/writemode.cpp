// Two pages on state that changes how figures are drawn: the exclusive-or
// write mode (a figure drawn twice is gone again) and the aspect ratio.
#include "kaleido.h"
#include "pages.h"

#include "console.h"
#include "graph.h"

void SetWriteModeDemo() {
    OpenDemoWindow("SetWriteMode demonstration");
    ShowStatusLine("Esc aborts or press a key ...");
    const graph::ViewPort vp = graph::getviewsettings();
    const auto w = static_cast<std::int16_t>(vp.x2 - vp.x1);
    const auto h = static_cast<std::int16_t>(vp.y2 - vp.y1);
    std::int16_t x1 = 0, y1 = 0, x2 = w, y2 = h;
    // The corners move inwards by a fiftieth of the height on each pass, along both axes: h = 349
    // gives 6.
    const std::int16_t step = h / 50;
    graph::setcolor(MaxColor);
    // These diagonals are drawn before the exclusive-or mode is set and stay as a background that
    // the moving figure must leave intact.
    graph::line(x1, y1, x2, y2);
    graph::line(x1, y2, x2, y1);
    graph::setwritemode(WriteModeBase + 1);
    // Reads the corners by reference. The two calls in a pass erase each other only if corners and
    // colour stay the same between them, which is why both change after the second call.
    auto drawFigure = [&] {
        graph::line(x1, y1, x2, y2);
        graph::line(x1, y2, x2, y1);
        graph::rectangle(x1, y1, x2, y2);
    };
    do {
        drawFigure();
        console::delay(50);
        drawFigure();
        // Once another step would bring a corner up to the opposite side, the figure starts again
        // at full size in a new colour.
        if (x1 + step < x2 && y1 + step < y2) {
            x1 = static_cast<std::int16_t>(x1 + step);
            y1 = static_cast<std::int16_t>(y1 + step);
            x2 = static_cast<std::int16_t>(x2 - step);
            y2 = static_cast<std::int16_t>(y2 - step);
        } else {
            graph::setcolor(RandomColor());
            x1 = 0, y1 = 0, x2 = w, y2 = h;
        }
    } while (!console::keypressed());
    // Returns to plain drawing for the pages that follow.
    graph::setwritemode(WriteModeBase + 0);
    WaitForNextPage();
}

void SetAspectRatioDemo() {
    OpenDemoWindow("SetAspectRatio demonstration");
    ShowStatusLine("Esc aborts or press a key ...");
    const graph::ViewPort vp = graph::getviewsettings();
    const auto cx = static_cast<std::int16_t>(static_cast<std::int16_t>(vp.x2 - vp.x1) / 2);
    const auto half = static_cast<std::int16_t>(static_cast<std::int16_t>(vp.y2 - vp.y1) / 2);
    const auto cy = half;
    // For a window height of 349, half is 174, r is 170 and the step is 5.
    auto r = static_cast<std::uint16_t>(half - 4);
    const std::uint16_t step = r / 30;
    graph::circle(cx, cy, r);
    console::delay(500);
    int xaspRead = 0, yaspRead = 0;
    // Read before the loops change the ratio, so that it can be put back at the end.
    graph::getaspectratio(xaspRead, yaspRead);
    const auto xasp = static_cast<std::uint16_t>(xaspRead);
    const auto yasp = static_cast<std::uint16_t>(yaspRead);
    // The aspect value grows with the pass: computed in 32 bits, passed as its
    // low 16 bits, as the 16-bit original did.
    auto grown = [](std::uint16_t base, std::int16_t i) {
        const std::int32_t product = static_cast<std::int32_t>(i) * static_cast<std::int16_t>(graph::getmaxx());
        // For a base of 10000 and a getmaxx of 639, pass 1 gives 5000 + 319 = 5319 and pass 30
        // gives 14585.
        return static_cast<std::uint16_t>(base / 2 + product / 2);
    };
    for (std::int16_t i = 1; !console::keypressed() && i <= 30; ++i) {
        graph::setaspectratio(xasp / 2, grown(yasp, i));
        graph::circle(cx, cy, r);
        r = static_cast<std::uint16_t>(r - step);
    }
    // Undoes 30 full steps, from 20 back to 170 in the example. If a key cut the first loop short,
    // r ends up larger, but the key still waiting keeps the second loop from running.
    r = static_cast<std::uint16_t>(r + 30 * step);
    console::delay(500);
    for (std::int16_t i = 1; !console::keypressed() && i <= 30; ++i) {
        graph::setaspectratio(grown(xasp, i), yasp / 2);
        // The test keeps the unsigned radius from reaching zero or wrapping round.
        if (r > step) r = static_cast<std::uint16_t>(r - step);
        graph::circle(cx, cy, r);
    }
    graph::setaspectratio(xasp, yasp);
    WaitForNextPage();
}
