// The final start of graphics in the requested mode, the state every page
// reads, and the exit procedure that closes graphics on every way out.
#include "kaleido.h"

#include "console.h"
#include "dos.h"
#include "graph.h"

namespace {
dos::ExitProc SavedExitProc = nullptr;
}  // namespace

void GraphExitProc() {
    dos::set_exit_proc(SavedExitProc);
    graph::closegraph();
    console::delay(1000);
}

void StartGraphics() {
    // DriverMode holds the requested mode again, so AutoDetect starts the
    // driver in it. The settings text from the info pass stays in force.
    GraphDriver = 0;
    int driver = GraphDriver, mode = GraphMode;
    graph::initgraph(driver, mode, DriverPath);
    GraphDriver = static_cast<std::int16_t>(driver);
    GraphMode = static_cast<std::int16_t>(mode);
    ErrorCode = static_cast<std::int16_t>(graph::graphresult());
    if (ErrorCode != 0) {
        dos::flush(1);
        dos::writeln(2, "Graphics error: " + graph::grapherrormsg(ErrorCode));
        dos::flush(2);
        dos::halt(1);
    }
    SavedExitProc = dos::exit_proc();
    dos::set_exit_proc(GraphExitProc);
    Randomize();
    PrepareDemonstrationState();
}

void PrepareDemonstrationState() {
    MaxColor = static_cast<std::int16_t>(graph::getmaxcolor());
    MaxX = static_cast<std::int16_t>(graph::getmaxx());
    MaxY = static_cast<std::int16_t>(graph::getmaxy());
    LastPage = static_cast<std::int16_t>(CountPages() - 1);
    BuildColorTable();
    LoadPalette();
    graph::setwritemode(WriteModeBase);
    graph::setactivepage(0);
    graph::setvisualpage(0);
}
