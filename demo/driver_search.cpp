// Finding the driver file, and asking for its path while it is missing.
#include "kaleido.h"

#include "console.h"
#include "dos.h"
#include "driverinfo.h"

std::string SearchDriver() {
    for (;;) {
        const std::string candidate = DriverPath + DriverName + ".BGI";
        // The lookup the library makes when it loads the driver, so the
        // header text shown is that of the file initgraph will start.
        if (std::string found = driverinfo::FindDriverFile(candidate); !found.empty()) return found;
        dos::flush(1);
        dos::writeln(2, "Driver " + candidate + " not found.");
        dos::write(2, "Enter full path to BGI driver: ");
        dos::flush(2);
        // The console ends the program when the terminal has no more input.
        const std::string reply = ShortText(console::readline(126));
        dos::writeln(2);
        dos::flush(2);
        std::string name;
        SplitDriverPath(reply, DriverPath, name);
        if (!name.empty()) DriverName = name;
    }
}
