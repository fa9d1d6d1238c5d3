// The fill pages: random polygons, the grids of built-in and of our own fill
// patterns, and the flood fill around a random trail.
#include "kaleido.h"
#include "pages.h"

#include "console.h"
#include "dos.h"
#include "graph.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

using std::int16_t;
using std::int32_t;
using std::uint8_t;

namespace {

// Rows from the top, bit 7 the leftmost pixel.
constexpr std::array<std::array<uint8_t, 8>, 12> UserFillPatterns = {{
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC},
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},
    {0x00, 0x10, 0x28, 0x44, 0x28, 0x10, 0x00, 0x00},
    {0x00, 0x70, 0x20, 0x27, 0x25, 0x27, 0x04, 0x04},
    {0x00, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x3C, 0x3C, 0x3C, 0x3C, 0x00, 0x00},
    {0x00, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x00},
    {0x00, 0x00, 0x22, 0x08, 0x00, 0x22, 0x1C, 0x00},
    {0xFF, 0x7E, 0x3C, 0x18, 0x18, 0x3C, 0x7E, 0xFF},
    {0x00, 0x10, 0x10, 0x7C, 0x10, 0x10, 0x00, 0x00},
    {0x00, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x00},
}};

// The eight neighbour steps of the trail, in the order they are tried.
struct Step { int16_t dx, dy; };
// Each entry lies an eighth of a turn from the one before, so counting on modulo 8 sweeps once
// round the pixel.
constexpr std::array<Step, 8> TrailDirections = {{
    {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1},
}};

// The 3 x 4 grid of boxes both fill style pages draw. DrawBox(X, Y,
// BoxWidth, BoxHeight, Style) draws one box; the style number counts on.
template <typename DrawBox>
void FillGridPage(std::string_view title, DrawBox drawBox) {
    OpenDemoWindow(title);
    const graph::ViewPort vp = graph::getviewsettings();
    // From the viewport's right and bottom edges, as the grid always was.
    const auto BoxWidth = static_cast<int16_t>(2 * ((vp.x2 + 1) / 13));
    // Across, 13 half boxes hold one margin and four boxes of two halves, each with a gap of one;
    // down, 1 + 3 * 3 gives 10. With vp.x2 = 638 the half is 639 / 13 = 49, the box 98 wide, and
    // the columns start at 49, 196, 343 and 490.
    const auto BoxHeight = static_cast<int16_t>(2 * ((vp.y2 - 10) / 10));
    int16_t Style = 0;
    auto X = static_cast<int16_t>(BoxWidth / 2);
    auto Y = static_cast<int16_t>(BoxHeight / 2);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Style runs from 0 to 11 row by row, which is also the index range of
            // UserFillPatterns; a larger grid would need more patterns.
            drawBox(X, Y, BoxWidth, BoxHeight, Style);
            Style = static_cast<int16_t>(Style + 1);
            X = static_cast<int16_t>(X + 3 * (BoxWidth / 2));
        }
        X = static_cast<int16_t>(BoxWidth / 2);
        Y = static_cast<int16_t>(Y + 3 * (BoxHeight / 2));
    }
    WaitForNextPage();
}

}  // namespace

void FillPolyDemo() {
    OpenDemoWindow("FillPoly demonstration");
    ShowStatusLine("Esc aborts or press a key ...");
    do {
        const int16_t Colour = RandomColor();
        // Styles 1 to 11: style 0, the plain background fill, is left out.
        const int style = Random(11) + 1;
        graph::setfillstyle(style, Colour);
        graph::setcolor(Colour);
        std::array<graph::Point, 5> points{};
        for (graph::Point& p : points) {
            p.x = Random(static_cast<std::uint16_t>(MaxX));
            p.y = Random(static_cast<std::uint16_t>(MaxY));
        }
        graph::fillpoly(points);
        PassMark();
    } while (!console::keypressed());
    WaitForNextPage();
}

void PredefinedFillDemo() {
    FillGridPage("Pre-defined fill styles", [](int16_t X, int16_t Y, int16_t BoxWidth, int16_t BoxHeight,
                                               int16_t Style) {
        graph::setfillstyle(Style, MaxColor);
        graph::bar(X, Y, X + BoxWidth, Y + BoxHeight);
        // bar draws no outline, so without the rectangle style 0 would leave no visible box.
        graph::rectangle(X, Y, X + BoxWidth, Y + BoxHeight);
        graph::outtextxy(X + BoxWidth / 2, Y + BoxHeight + 4, IntToText(Style));
    });
}

void UserFillDemo() {
    FillGridPage("User defined fill styles", [](int16_t X, int16_t Y, int16_t BoxWidth, int16_t BoxHeight,
                                                int16_t Style) {
        graph::setfillpattern(UserFillPatterns[static_cast<std::size_t>(Style)], MaxColor);
        graph::bar(X, Y, X + BoxWidth, Y + BoxHeight);
        graph::rectangle(X, Y, X + BoxWidth, Y + BoxHeight);
    });
}

// The trail is drawn in MaxColor because the flood fill later takes that colour as its border.
void FloodFillDemo() {
    // A random walk over single pixels that keeps each new pixel clear of the
    // older parts of its own trail and backs up along the trail when stuck.
    // The history is bounded: positions beyond it are forgotten oldest first.
    auto DrawTrailFigure = [](int16_t StartX, int16_t StartY, int16_t Colour) {
        // The start is stored at entry 17, so backing out of it leaves TrailTop at 15 and ends the
        // walk. The spare entries at both ends keep the lookups from TrailTop - 3 to TrailTop + 4
        // inside the array: 14 at the lowest, 1011 at the highest.
        constexpr int16_t Guard = 16;    // entries 0..16 are (-1, -1) until the first shift
        constexpr int16_t TopLimit = 1007;
        std::array<int16_t, 1024> TrailX, TrailY;
        TrailX.fill(-1);
        TrailY.fill(-1);
        int16_t TrailTop = Guard;
        int16_t X = StartX, Y = StartY;
        bool Blocked = false;
        const graph::ViewPort vp = graph::getviewsettings();
        // Together with the lower bound of 2, this keeps the 5 x 5 neighbourhood read by IsOpen
        // inside the viewport.
        const auto XLimit = static_cast<int16_t>((vp.x2 - vp.x1) - 2);
        const auto YLimit = static_cast<int16_t>((vp.y2 - vp.y1) - 2);

        auto IsTrailEntry = [&](int16_t px, int16_t py, int from, int to) {
            for (int k = from; k <= to; ++k)
                if (TrailX[static_cast<std::size_t>(k)] == px && TrailY[static_cast<std::size_t>(k)] == py)
                    return true;
            return false;
        };
        // A trail pixel nearby blocks a step unless it is one of the newest
        // positions, which the step necessarily touches.
        auto IsOpen = [&](int16_t NX, int16_t NY) {
            if (NX < 2 || NX > XLimit || NY < 2 || NY > YLimit) return false;
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j) {
                    const auto px = static_cast<int16_t>(NX + i);
                    const auto py = static_cast<int16_t>(NY + j);
                    if (graph::getpixel(px, py) != Colour) continue;
                    if (i == 0 && j == 0) return false;
                    const bool nearby = i >= -1 && i <= 1 && j >= -1 && j <= 1;
                    // The inner ring may touch only the entries next to TrailTop, the outer ring a
                    // few more. Entries above TrailTop count too, since after backing up they hold
                    // the branch just left, whose pixels are still on the screen.
                    const bool tolerated = nearby ? IsTrailEntry(px, py, TrailTop - 1, TrailTop + 1)
                                                  : IsTrailEntry(px, py, TrailTop - 3, TrailTop + 4);
                    if (!tolerated) return false;
                }
            return true;
        };

        do {
            // A full history moves down one entry, dropping entry 0; TrailTop becomes 1006 and the
            // increment below brings it back to 1007.
            if (TrailTop == TopLimit) {
                std::copy(TrailX.begin() + 1, TrailX.end(), TrailX.begin());
                std::copy(TrailY.begin() + 1, TrailY.end(), TrailY.begin());
                TrailTop = TopLimit - 1;
            }
            ++TrailTop;
            // After backing up, X and Y are already the entry at this index and the abandoned
            // branch already lies above it, so nothing is inserted.
            if (!Blocked) {
                // Keep the abandoned branch above the new step, behind a separator.
                if (TrailTop + 2 <= TopLimit) {
                    // Moves the entries up by two, from the back because the ranges overlap. With
                    // TrailTop at 20, entries 20 to 1005 go to 22 to 1007, 21 becomes the
                    // separator and 20 takes the new position.
                    std::copy_backward(TrailX.begin() + TrailTop, TrailX.begin() + TopLimit - 1,
                                       TrailX.begin() + TopLimit + 1);
                    std::copy_backward(TrailY.begin() + TrailTop, TrailY.begin() + TopLimit - 1,
                                       TrailY.begin() + TopLimit + 1);
                }
                if (TrailTop + 1 <= TopLimit) {
                    // IsOpen looks up no negative coordinates, so the separator can never match a
                    // pixel.
                    TrailX[static_cast<std::size_t>(TrailTop + 1)] = -1;
                    TrailY[static_cast<std::size_t>(TrailTop + 1)] = -1;
                }
            }
            TrailX[static_cast<std::size_t>(TrailTop)] = X;
            TrailY[static_cast<std::size_t>(TrailTop)] = Y;

            auto Direction = static_cast<int16_t>(Random(8));
            // The search ends when it comes round to this direction again: from 6 it tries 6, 7, 0
            // and so on up to 5.
            const int16_t First = Direction;
            int16_t NX = 0, NY = 0;
            bool open = false;
            do {
                NX = static_cast<int16_t>(X + TrailDirections[static_cast<std::size_t>(Direction)].dx);
                NY = static_cast<int16_t>(Y + TrailDirections[static_cast<std::size_t>(Direction)].dy);
                open = IsOpen(NX, NY);
                Direction = static_cast<int16_t>((Direction + 1) % 8);
            } while (!open && Direction != First);

            if (open) {
                X = NX;
                Y = NY;
                graph::putpixel(X, Y, Colour);
                Blocked = false;
            } else {
                // Steps back one position: stuck at entry 20, it reads entry 19 and leaves
                // TrailTop at 18, so the next pass increments to 19 and stores the same position
                // again before trying its neighbours.
                --TrailTop;
                X = TrailX[static_cast<std::size_t>(TrailTop)];
                Y = TrailY[static_cast<std::size_t>(TrailTop)];
                --TrailTop;
                Blocked = true;
            }
        } while (TrailTop >= Guard && !console::keypressed());
    };

    OpenDemoWindow("FloodFill demonstration");
    ShowStatusLine("Esc aborts or press a key to fill ...");
    const auto CentreX = static_cast<int16_t>(MaxX / 2);
    const auto CentreY = static_cast<int16_t>(MaxY / 2);
    DrawTrailFigure(CentreX, CentreY, MaxColor);
    dos::flush(1);

    int key = console::readkey();
    // An extended key arrives as 0 and then a second code; reading both leaves nothing behind for
    // the next prompt.
    if (key == 0) key = console::readkey();
    if (key == 27) dos::halt(0);

    // The fill has to start on a pixel that is not in the border colour, so the centre is cleared
    // first.
    graph::putpixel(CentreX, CentreY, 0);
    // At 15 and 255 the fill differs from the MaxColor trail; otherwise it uses the trail's own
    // colour.
    const int fillColour = MaxColor == 15 ? 1 : MaxColor == 255 ? 7 : MaxColor;
    graph::setfillstyle(1, fillColour);
    // Reading the result also resets it, so the check after floodfill does not pick up an earlier
    // error.
    graph::graphresult();
    graph::floodfill(CentreX, CentreY, MaxColor);
    if (graph::graphresult() != 0) {
        ShowStatusLine("Area too complex ...");
        console::sound(1000);
        console::delay(300);
        console::nosound();
        console::delay(1000);
    }
    WaitForNextPage();
}
