// What the fault tests of both programs share: a private folder with driver
// files made on the spot, and runs of either program in it.
#pragma once

#include "pty.h"
#include "temp_folder.h"

#include <string>
#include <vector>

namespace faults {

inline const std::string kKaleido = KALEIDO_EXE;
inline const std::string kRostrum = ROSTRUM_EXE;
inline const std::string kDrivers = DRIVERS_DIR;
inline const std::string kGoAhead = "Esc aborts or press a key ...";

using Folder = testsupport::TempFolder;

// A driver file: marker, header text, the end byte, description.
inline std::string DriverFile(const std::string& header, const std::string& description) {
    return std::string("\x7f" "BGI") + header + '\x1a' + description;
}

// One memory mode line.
inline std::string ModeLine(const std::string& name, const std::string& fields) {
    return "mode \"" + name + "\" " + fields + "\n";
}

inline const std::string kSmallModes =
    "device memory\n"
    "title \"BGI test memory\"\n" +
    ModeLine("64 x 48, 16 colours", "size=64x48 colours=16 pages=2 aspect=10000/10000");

inline pty::Options Program(const std::string& program, const Folder& cwd, std::vector<std::string> args) {
    pty::Options o;
    o.argv = {program};
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    o.cwd = cwd.path.string();
    o.stdout_to = pty::Output::File;
    o.stderr_to = pty::Output::File;
    o.timeout_ms = 20000;
    return o;
}

// The output after the banner: KALEIDO's is five lines, ROSTRUM's three.
inline std::string AfterLines(const std::string& text, int lines) {
    std::size_t at = 0;
    for (int i = 0; i < lines && at != std::string::npos; ++i) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? std::string() : text.substr(at);
}
inline std::string KaleidoAfterBanner(const std::string& text) { return AfterLines(text, 5); }
inline std::string RostrumAfterBanner(const std::string& text) { return AfterLines(text, 3); }

}  // namespace faults
