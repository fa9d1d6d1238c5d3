// After the header text: the mode list, or the check of the requested mode
// against the driver's own list and the go-ahead prompt, then the final start.
#include "kaleido.h"

#include "console.h"
#include "dos.h"
#include "driverinfo.h"
#include "graph.h"

namespace {

driverinfo::InfoPassState InfoState() {
    return {DriverMode, GraphDriver, GraphMode, ErrorCode, OldEquipmentFlag, FirstMode, LastMode};
}

[[noreturn]] void ListModes() {
    if (!driverinfo::HasSignature(DriverHeaderText)) {
        dos::writeln(1, driverinfo::kNoInfo);
        dos::flush(1);
        dos::halt(0);
    }
    driverinfo::InfoPassState state = InfoState();
    const driverinfo::InfoPassResult info =
        driverinfo::RunInfoPass(driverinfo::kKaleido, state, DriverPath, DriverSettings);
    driverinfo::PrintModeList(ShortText(info.Title), info.TitleMode, FirstMode, LastMode);
    dos::flush(1);
    dos::halt(0);  // on the console the list's graphics stays open
}

void CheckMode() {
    driverinfo::InfoPassState state = InfoState();
    const driverinfo::InfoPassResult info =
        driverinfo::RunInfoPass(driverinfo::kKaleido, state, DriverPath, DriverSettings, DriverMode);
    if (info.TitleMode) {
        const std::string title = ShortText(info.Title);
        dos::writeln(1, driverinfo::ShownText(title));
        PrinterMode = driverinfo::IsPrinterTitle(title);
    }
    dos::write(1, "Mode " + IntToText(DriverMode) + ": ");
    if (DriverMode < FirstMode || DriverMode > LastMode) {
        dos::flush(1);
        dos::writeln(2, "INVALID MODE");
        dos::flush(2);
        if (!driverinfo::ConsoleOut()) graph::closegraph();
        dos::halt(1);
    }
    dos::writeln(1, driverinfo::ShownText(ShortText(graph::getmodename(DriverMode))));
    if (!driverinfo::ConsoleOut()) graph::closegraph();
}

void AskGoAhead() {
    dos::writeln(1);
    dos::flush(1);
    dos::write(2, "Esc aborts or press a key ...");
    dos::flush(2);
    int code = console::readkey();
    if (code == 0) code = console::readkey();
    if (code == 27) dos::halt(0);
    dos::writeln(2);
    dos::flush(2);
    if (PrinterMode) {
        dos::writeln(1);
        dos::flush(1);
    }
}

}  // namespace

void SelectMode() {
    if (DriverMode == -1) ListModes();
    if (driverinfo::HasSignature(DriverHeaderText)) {
        CheckMode();
    } else {
        // Not one of our drivers: no list to check against; initgraph decides.
        PrinterMode = false;
        dos::writeln(1, "Mode " + IntToText(DriverMode));
    }
    AskGoAhead();
    StartGraphics();
}
