// Four animated pages of random shapes: filled ellipses, sectors, patterned
// and solid bars. Every pass draws its random values in a fixed order, which
// ties each value to its argument for a given seed.
#include "kaleido.h"
#include "pages.h"

#include "console.h"
#include "graph.h"

namespace {

// Random takes an unsigned 16-bit range. The conversion keeps the bits, so a negative value would
// become a large range: -1 turns into 65535.
std::uint16_t U(std::int16_t n) { return static_cast<std::uint16_t>(n); }

// The bar pages share all but the fill style.
void BarsPage(std::string_view title, bool randomPattern) {
    OpenDemoWindow(title);
    ShowStatusLine("Esc aborts or press a key ...");
    const graph::ViewPort vp = graph::getviewsettings();
    const auto w = static_cast<std::int16_t>(vp.x2 - vp.x1);
    const auto h = static_cast<std::int16_t>(vp.y2 - vp.y1);
    // The key is tested after the drawing, so one bar appears even when a key is already waiting.
    do {
        const std::int16_t c = RandomColor();
        graph::setcolor(c);
        // Patterns 1 to 11 leave out 0, the empty fill. The solid page draws no random number
        // here, so from the same seed its corners differ from those of the patterned page.
        graph::setfillstyle(randomPattern ? Random(11) + 1 : 1, c);
        // The corners are independent draws below w and h, so x1 may exceed x2 and y1 may exceed
        // y2.
        const std::uint16_t x1 = Random(U(w));
        const std::uint16_t y1 = Random(U(h));
        const std::uint16_t x2 = Random(U(w));
        const std::uint16_t y2 = Random(U(h));
        graph::bar3d(x1, y1, x2, y2, 0, false);
        PassMark();
    } while (!console::keypressed());
    WaitForNextPage();
}

}  // namespace

void FillEllipseDemo() {
    OpenDemoWindow("FillEllipse demonstration");
    ShowStatusLine("Esc aborts or press a key ...");
    // With MaxY = 479 this is 47, and the radii drawn below run from 0 to 46.
    const std::uint16_t r = U(MaxY) / 10;
    graph::setlinestyle(0, 0, 1);
    do {
        const std::int16_t c = RandomColor();
        graph::setcolor(c);
        graph::setfillstyle(Random(12), c);
        const std::uint16_t x = Random(U(MaxX));
        const std::uint16_t y = Random(U(MaxY));
        const std::uint16_t xr = Random(r);
        const std::uint16_t yr = Random(r);
        graph::fillellipse(x, y, xr, yr);
        PassMark();
    } while (!console::keypressed());
    WaitForNextPage();
}

void SectorDemo() {
    OpenDemoWindow("Sector demonstration");
    ShowStatusLine("Esc aborts or press a key ...");
    const std::uint16_t r = U(MaxY) / 10;
    graph::setlinestyle(0, 0, 1);
    do {
        const std::int16_t c = RandomColor();
        graph::setcolor(c);
        graph::setfillstyle(Random(12), c);
        // The end angle is drawn before the start because it bounds it: s stays below e, and for e
        // = 0 Random(0) gives 0.
        const std::uint16_t e = Random(360);
        const std::uint16_t x = Random(U(MaxX));
        const std::uint16_t y = Random(U(MaxY));
        const std::uint16_t s = Random(e);
        // Adding 1 keeps both radii from being zero; they run from 1 to r.
        const std::uint16_t xr = Random(r) + 1;
        const std::uint16_t yr = Random(r) + 1;
        graph::sector(x, y, s, e, xr, yr);
        PassMark();
    } while (!console::keypressed());
    WaitForNextPage();
}

void RandomBarsDemo() {
    BarsPage("Random Bars", true);
}

void RandomSolidBarsDemo() {
    BarsPage("Random Solid Bars", false);
}
