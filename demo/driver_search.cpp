// Finding the driver file, and asking for its path while it is missing.
#include "kaleido.h"

#include "console.h"
#include "dos.h"

#include <filesystem>
#include <strings.h>

std::string FindDriverFile(const std::string& path) {
    if (dos::file_exists(path)) return path;
    // DOS names are case-blind, and so is the library when it loads the
    // driver: a file that differs only in case is the one it will take.
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(dir.size());
    std::error_code ec;
    std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (::strcasecmp(entry.c_str(), name.c_str()) == 0 && dos::file_exists(dir + entry))
            return dir + entry;
    }
    return {};
}

void SearchDriver() {
    for (;;) {
        const std::string candidate = DriverPath + DriverName + ".BGI";
        if (!FindDriverFile(candidate).empty()) return;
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
