// ROSTRUM's whole run: the command line, the driver file, then the steps of
// the driver information module from the header text to the mode list.
#include "rostrum.h"

#include "dos.h"
#include "driverinfo.h"
#include "graph.h"

#include <cstring>
#include <string>

std::int16_t AutoDetect() { return DriverMode; }

namespace {

int DetectCallback() { return AutoDetect(); }

// Argument 2, "(text)": DriverSettings = text. A text that does not fit the
// store is refused with the usage rather than cut, since a cut settings text
// could name a different file.
void TakeSettings(const char* argument) {
    std::size_t n = std::strlen(argument);
    if (n < 2 || argument[0] != '(' || argument[n - 1] != ')') PrintUsage();
    if (n - 2 >= kStoreSize) PrintUsage();
    std::memcpy(DriverSettings, argument + 1, n - 2);
    DriverSettings[n - 2] = '\0';
}

}  // namespace

void Initialize(int argc, char** argv) {
    PrintCopyRight();
    if (argc != 2 && argc != 3) PrintUsage();

    SplitPath parts = SplitDriverPath(argv[1]);
    CopyText(DriverPath, kStoreSize, (std::string(parts.drive) + parts.dir).c_str());
    CopyText(DriverName, kStoreSize, parts.name);
    if (DriverName[0] == '\0') PrintUsage();

    DriverSettings[0] = '\0';
    if (argc == 3) TakeSettings(argv[2]);

    // One store holds in turn the file's name, the header text and the title.
    char Buffer[129];
    CopyText(Buffer, sizeof Buffer, (std::string(DriverPath) + DriverName + ".BGI").c_str());
    // The lookup the library makes when it loads the driver: a name that
    // differs only in case is found, and it is the file initgraph starts.
    const std::string found = driverinfo::FindDriverFile(Buffer);
    dos::File file;
    if (found.empty() || dos::open_read(found, file) != 0) {
        dos::writeln(1, std::string("Driver ") + Buffer + " not found.");
        dos::halt(1);
    }

    // The driver file is the one listed: no built-in adapter stands in when
    // its detection gives no mode.
    graph::usebuiltinadapters(false);
    DriverCode = static_cast<std::int16_t>(graph::installuserdriver(DriverName, DetectCallback));

    std::string header;
    driverinfo::ReadHeaderText(driverinfo::kRostrum, file, header);
    CopyText(Buffer, sizeof Buffer, header.c_str());
    dos::writeln(1, driverinfo::ShownText(Buffer));

    if (!driverinfo::HasSignature(Buffer)) {
        dos::writeln(1, driverinfo::kNoInfo);
        return;
    }

    std::int16_t FirstMode = 0, LastMode = 0;
    driverinfo::InfoPassState state{DriverMode, GraphDriver, GraphMode, ErrorCode,
                                    OldEquipmentFlag, FirstMode, LastMode};
    driverinfo::InfoPassResult info =
        driverinfo::RunInfoPass(driverinfo::kRostrum, state, DriverPath, DriverSettings);

    CopyText(Buffer, sizeof Buffer, info.Title.c_str());
    driverinfo::PrintModeList(Buffer, info.TitleMode, FirstMode, LastMode);
}
