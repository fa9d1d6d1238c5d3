// The numbered mode list, as both programs print it.
#include "driverinfo.h"

#include "graph.h"

#include <cstdio>

namespace driverinfo {

std::string ModeNumberField(int mode) {
    char field[16];
    std::snprintf(field, sizeof field, "%3d", mode);
    return field;
}

void PrintModeList(std::string_view title, bool title_mode, int FirstMode, int LastMode) {
    if (title_mode) {
        dos::writeln(1, ShownText(title) + ":");
        // As long as the title's bytes, however a terminal shows them.
        dos::writeln(1, std::string(title.size() + 1, '-'));
    }
    for (int m = FirstMode; m <= LastMode; ++m)
        dos::writeln(1, ModeNumberField(m) + "  " + ShownText(graph::getmodename(m)));
    // On the console the list stays readable beside the open graphics; in a
    // file nothing needs the graphics any more.
    if (!ConsoleOut()) graph::closegraph();
}

}  // namespace driverinfo
