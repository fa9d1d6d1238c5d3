// The demonstration's fixed order of pages, the farewell page and the end.
#include "kaleido.h"
#include "pages.h"

#include "console.h"
#include "dos.h"
#include "graph.h"

void GoodbyeScreen() {
    // The text channel is written and flushed before the closing page is drawn.
    if (PrinterMode) {
        dos::write(1, "Good Bye");
        dos::flush(1);
    }
    OpenDemoWindow("");
    const graph::ViewPort vp = graph::getviewsettings();
    const auto w = static_cast<std::int16_t>(vp.x2 - vp.x1);
    const auto h = static_cast<std::int16_t>(vp.y2 - vp.y1);
    graph::settextstyle(1, 0, 4);
    // Centres the text both ways on its point, so half the width and half the height put it in the
    // middle of the window.
    graph::settextjustify(1, 1);
    graph::outtextxy(w / 2, h / 2, "That's all, folks !");
    ShowStatusLine("Press any key to quit ...");
    // Any key quits; the keys typed ahead go with it.
    console::readkey();
    while (console::keypressed()) console::readkey();
}

void RunDemonstration() {
    // Comes first because it reports the library's settings, which the later pages change.
    ShowStatusReport();
    SetAspectRatioDemo();
    FillEllipseDemo();
    SectorDemo();
    SetWriteModeDemo();
    ColorDemo();
    if (static_cast<std::int16_t>(graph::getpalettesize()) >= 16) PaletteDemo();
    PutPixelDemo();
    GetImageDemo();
    RandomBarsDemo();
    RandomSolidBarsDemo();
    LineDemo();
    BarDemo();
    Bar3DDemo();
    FloodFillDemo();
    ArcDemo();
    CorrectedCircleDemo();
    UncorrectedCircleDemo();
    PieSliceDemo();
    MoveToDemo();
    LineRelDemo();
    PreDefinedLineStylesDemo();
    UserDefinedLineStylesDemo();
    // The numbers 0 to 4 are the indexes of the font name table and of the character size table; a
    // further font needs an entry in both.
    for (int font = 0; font <= 4; ++font) CharacterSetDemo(font);
    SetTextJustifyDemo();
    SetGraphModeDemo();
    PredefinedFillDemo();
    UserFillDemo();
    FillPolyDemo();
    GoodbyeScreen();

    graph::cleardevice();
    graph::closegraph();
    console::delay(1000);
    // Pushes out pending standard output before the program ends with code 0.
    dos::flush(1);
    dos::halt(0);
}
