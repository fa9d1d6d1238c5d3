// The colour pages: a numbered box per drawing colour, the palette animation
// over a band pattern, and the round trip to the text screen and back.
#include "kaleido.h"
#include "pages.h"

#include "console.h"
#include "dos.h"
#include "graph.h"

#include <algorithm>
#include <cstdint>

using std::int16_t;
using std::int32_t;
using std::uint16_t;

namespace {

// ColorDemo's grid, by the number of colours: one box per colour.
struct ColourGrid { int16_t columns, rows, width_div, height_div; };
constexpr ColourGrid SmallColourGrid = {5, 3, 16, 10};   // MaxColor 15 or less
constexpr ColourGrid LargeColourGrid = {17, 15, 53, 47};  // MaxColor above 15

// PaletteDemo's band pattern is at least this many cells across and down.
constexpr int16_t MinPaletteColumns = 15;
constexpr int16_t MinPaletteRows = 10;

// The palette as PaletteDemo found it, for putting it back when the program
// ends while the palette is changed (the break key ends it from inside the
// keyboard poll, through the exit procedures).
graph::Palette SavedPalette{};
dos::ExitProc SavedExitProc = nullptr;

void RestorePalette() {
    if (MaxColor == 255)
        ApplyColorTable(ColorTable);
    else
        graph::setallpalette(SavedPalette);
}

void PaletteExitProc() {
    dos::set_exit_proc(SavedExitProc);
    RestorePalette();
}

void GuardPalette() {
    SavedExitProc = dos::exit_proc();
    dos::set_exit_proc(PaletteExitProc);
}

void ReleasePalette() {
    if (dos::exit_proc() == PaletteExitProc) dos::set_exit_proc(SavedExitProc);
}

// Reads one key; an extended key is read whole so that its second code is
// not left for the next prompt.
void ReadWholeKey() {
    if (console::readkey() == 0) console::readkey();
}

}  // namespace

void ColorDemo() {
    OpenDemoWindow("Color demonstration");
    uint16_t CurrentColour = 1;
    const graph::ViewPort vp = graph::getviewsettings();

    const ColourGrid& grid = MaxColor <= 15 ? SmallColourGrid : LargeColourGrid;
    // From the viewport's right and bottom edges, not its width and height.
    auto BoxWidth = static_cast<uint16_t>(2 * ((vp.x2 + 1) / grid.width_div));
    auto BoxHeight = static_cast<uint16_t>(2 * ((vp.y2 - 10) / grid.height_div));
    if (graph::textheight("M") + 4 > int32_t{BoxHeight})
        BoxHeight = static_cast<uint16_t>(graph::textheight("M") + 4);
    if (2 * graph::textwidth("M") > int32_t{BoxWidth})
        BoxWidth = static_cast<uint16_t>(2 * graph::textwidth("M"));

    auto DrawColorBox = [&](int16_t X, int16_t Y) {
        graph::setfillstyle(1, CurrentColour);
        graph::setcolor(CurrentColour);
        int16_t B;
        if (BoxHeight / 2 >= graph::textheight("M") + 4) {
            B = static_cast<int16_t>(Y + BoxHeight);
        } else {
            const int th = graph::textheight("M");
            B = static_cast<int16_t>(Y + 3 * (BoxHeight / 2) - th - 5);
        }
        const auto Right = static_cast<int16_t>(X + BoxWidth);
        graph::bar(X, Y, Right, B);
        graph::rectangle(X, Y, Right, B);
        CurrentColour = static_cast<uint16_t>(graph::getcolor());
        if (CurrentColour == 0) {
            // A box in the background colour still needs its outline.
            graph::setcolor(MaxColor);
            graph::rectangle(X, Y, Right, B);
        }
        graph::setcolor(MaxColor);
        graph::outtextxy(static_cast<int16_t>(X + BoxWidth / 2), static_cast<int16_t>(B + 3),
                         IntToText(CurrentColour));
        CurrentColour = static_cast<uint16_t>((CurrentColour + 1) % (static_cast<uint16_t>(MaxColor) + 1));
    };

    auto X = static_cast<int16_t>(BoxWidth / 2);
    auto Y = static_cast<int16_t>(BoxHeight / 2);
    for (int row = 0; row < grid.rows; ++row) {
        // A waiting key only suppresses the rest of the boxes; it is the page key.
        for (int column = 0; column < grid.columns; ++column) {
            if (!console::keypressed()) DrawColorBox(X, Y);
            X = static_cast<int16_t>(X + 3 * (BoxWidth / 2));
        }
        X = static_cast<int16_t>(BoxWidth / 2);
        Y = static_cast<int16_t>(Y + 3 * (BoxHeight / 2));
    }
    WaitForNextPage();
}

void PaletteDemo() {
    SavedPalette = graph::getpalette();
    if (MaxColor == 255) {
        ColorTableType RainbowTable{};
        BuildRainbowTable(RainbowTable);
        RainbowTable[0] = {0, 0, 0};
        RainbowTable[255] = {63, 63, 63};
        GuardPalette();
        ApplyColorTable(RainbowTable);
    }

    OpenDemoWindow("Palette demonstration");
    ShowStatusLine("Esc aborts or press a key ...");
    const graph::ViewPort vp = graph::getviewsettings();

    const auto Columns = std::max<int16_t>(static_cast<int16_t>(2 * (MaxColor / 3)), MinPaletteColumns);
    const auto Rows = std::max<int16_t>(static_cast<int16_t>(MaxColor / 3), MinPaletteRows);
    const auto CellWidth = static_cast<int16_t>((vp.x2 - vp.x1) / Columns);
    const auto CellHeight = static_cast<int16_t>((vp.y2 - vp.y1) / Rows);

    int16_t X = 0, Y = 0, RowStartColour = 1;
    for (int row = 1; row <= Rows && !console::keypressed(); ++row) {
        int16_t Colour = RowStartColour;
        for (int column = 1; column <= Columns; ++column) {
            graph::setfillstyle(1, Colour);
            graph::bar(X, Y, static_cast<int16_t>(X + CellWidth), static_cast<int16_t>(Y + CellHeight));
            X = static_cast<int16_t>(X + CellWidth + 1);
            Colour = static_cast<int16_t>(Colour + 1);
            if (Colour > MaxColor - 1) Colour = 1;
        }
        X = 0;
        Y = static_cast<int16_t>(Y + CellHeight + 1);
        RowStartColour = static_cast<int16_t>(RowStartColour - 1);
        if (RowStartColour == 0) RowStartColour = static_cast<int16_t>(MaxColor - 1);
    }

    if (console::keypressed()) {
        if (MaxColor == 255) RestorePalette();
    } else {
        // Entry 0 (background) and entry MaxColor (frames, text) stay as they are.
        const auto Changeable = static_cast<uint16_t>(MaxColor - 1);
        if (MaxColor <= 15) {
            GuardPalette();
            do {
                const int index = Random(Changeable) + 1;
                const int colour = Random(65);
                graph::setpalette(index, colour);
            } while (!console::keypressed());
            RestorePalette();
        } else if (MaxColor == 255) {
            do {
                const int index = Random(Changeable) + 1;
                const int red = Random(64);
                const int green = Random(64);
                const int blue = Random(64);
                graph::setrgbpalette(index, red, green, blue);
            } while (!console::keypressed());
            RestorePalette();
        }
        console::delay(700);
    }
    ReleasePalette();
    WaitForNextPage();
}

void SetGraphModeDemo() {
    constexpr std::string_view Title = "SetGraphMode / RestoreCrtMode demo";
    OpenDemoWindow(Title);
    const graph::ViewPort vp = graph::getviewsettings();
    const auto CentreX = static_cast<int16_t>((vp.x2 - vp.x1) / 2);
    const auto CentreY = static_cast<int16_t>((vp.y2 - vp.y1) / 2);
    graph::settextjustify(1, 1);
    graph::outtextxy(CentreX, CentreY, "Now you are in graphics mode");
    ShowStatusLine("Press any key for text mode ...");
    ReadWholeKey();

    graph::restorecrtmode();
    console::delay(1000);
    dos::writeln(1, "Now you are in text mode.");
    dos::write(1, "Press any key to go back to graphics ...");
    dos::flush(1);
    ReadWholeKey();

    graph::setgraphmode(graph::getgraphmode());
    LoadPalette();
    graph::setwritemode(WriteModeBase);
    graph::setactivepage(0);
    graph::setvisualpage(0);

    OpenDemoWindow(Title);
    graph::settextjustify(1, 1);
    graph::outtextxy(CentreX, CentreY, "Back in graphics mode ...");
    WaitForNextPage();
}
