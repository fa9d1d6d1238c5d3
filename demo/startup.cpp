// Start-up: the banner, the usage text, the command line and the order of
// the start-up steps.
#include "kaleido.h"

#include "dos.h"
#include "driverinfo.h"
#include "graph.h"
#include "stroked_fonts.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// SplitDriverPath cuts longer parts down to these lengths without reporting an error.
constexpr std::size_t MaxDirLength = 67;
constexpr std::size_t MaxNameLength = 8;

// Mode and option arguments as the command line grammar reads them.
bool ModeArgument(std::string_view text, std::int16_t& mode) {
    // The mode is left untouched here, so the -1 that ReadCommandLine stored beforehand stands.
    if (text == "?") return true;  // the mode list, as when no mode is given
    std::int32_t value = 0;
    // TextToInt also reads hexadecimal, so "$FF" passes as 255, while "256" and "-1" are refused
    // and bring up the usage text.
    if (!TextToInt(text, value) || value < 0 || value > 255) return false;
    mode = static_cast<std::int16_t>(value);
    return true;
}

// Unlike a bad mode, an unreadable or out-of-range option is no error: it counts as option 0.
std::int16_t OptionArgument(std::string_view text) {
    std::int32_t value = 0;
    if (!TextToInt(text, value) || value < 0 || value > 31) return 0;
    return static_cast<std::int16_t>(value);
}

// Accepts hexadecimal digits whatever the base in use; TextToInt turns down a digit that is too
// large for its base, such as "A" in a decimal number.
int ReadHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void PrintCopyRight() {
    dos::writeln(1, "KALEIDO graphics demonstration for the BGI driver interface");
    dos::writeln(1, "Distributed with the permission of the graphics library's authors");
    dos::writeln(1, "Graphics library (c) the Kaleido project");
    dos::writeln(1, "Drivers and demonstration (c) the Kaleido project");
    dos::writeln(1);
}

void PrintUsage() {
    // Standard output is flushed first so that the banner comes out ahead of the usage text on
    // standard error.
    dos::flush(1);
    dos::writeln(2, "Usage: KALEIDO Driver [(Settings)] [Mode [Options]] [>File]");
    dos::writeln(2);
    dos::writeln(2, "       Driver:    path and name of BGI driver");
    dos::writeln(2, "       Settings:  special programmable settings for BGI driver");
    dos::writeln(2, "       Mode:      number of requested mode, omit for menu");
    dos::writeln(2, "       Options:   driver option code");
    dos::writeln(2, "       File:      output redirection for single screen configurations");
    dos::flush(2);
    // ReadCommandLine relies on this call not returning: it goes on to use args[0] straight after
    // the check for an empty list.
    dos::halt(1);
}

// Reads an optional sign, then an optional "$" for hexadecimal, then digits to the end of the
// text: "-$1F" gives -31, but "$-1" fails. On failure value keeps what it held.
bool TextToInt(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // An empty text, a lone sign or a lone "$" has no digits and is no number.
    if (i == text.size()) return false;
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = ReadHexDigit(text[i]);
        if (digit < 0 || digit >= base) return false;
        // Capping at 2147483648 on every digit keeps long inputs from overflowing 64 bits, and the
        // one step above the limit lets -2147483648 be reached.
        magnitude = std::min<std::int64_t>(magnitude * base + digit, limit + 1);
    }
    const std::int64_t signedValue = negative ? -magnitude : std::min(magnitude, limit);
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

// The directory keeps its trailing slash and the name ends at its first dot: "drv/ega.bgi" gives
// "drv/" and "ega". A path ending in a slash, or a file name starting with a dot, gives an empty
// name, which ReadCommandLine refuses.
void SplitDriverPath(std::string_view path, std::string& dir, std::string& name) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    dir = std::string(path.substr(0, std::min(nameStart, MaxDirLength)));
    const std::string_view rest = path.substr(nameStart);
    name = std::string(rest.substr(0, std::min(rest.find('.'), MaxNameLength)));
}

void ReadCommandLine(int argc, char** argv) {
    // Arguments are length-prefixed texts too.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(ShortText(argv[i]));
    if (args.empty()) PrintUsage();

    SplitDriverPath(args[0], DriverPath, DriverName);
    if (DriverName.empty()) PrintUsage();

    // Stays -1 when no mode is given, and AutoDetect later hands it on as it is.
    DriverMode = -1;
    std::int16_t option = 0;
    DriverSettings.clear();
    std::size_t modeIndex = 1;  // where the mode argument stands
    // The settings must be one argument, brackets included; "()" is accepted and gives empty
    // settings. They shift the mode and option one place along, hence the limit of four arguments
    // instead of three.
    if (args.size() >= 2 && !args[1].empty() && args[1][0] == '(') {
        if (args.size() > 4) PrintUsage();
        const std::string& settings = args[1];
        if (settings.size() < 2 || settings.back() != ')') PrintUsage();
        DriverSettings = settings.substr(1, settings.size() - 2);
        modeIndex = 2;
    } else if (args.size() > 3) {
        PrintUsage();
    }
    if (args.size() > modeIndex && !ModeArgument(args[modeIndex], DriverMode)) PrintUsage();
    if (args.size() > modeIndex + 1) option = OptionArgument(args[modeIndex + 1]);
    // Option 3 gives 24, and the largest option, 31, gives 248.
    WriteModeBase = static_cast<std::int16_t>(option * 8);
}

std::int16_t AutoDetect() {
    return DriverMode;
}

void Initialize(int argc, char** argv) {
    PrintCopyRight();
    ReadCommandLine(argc, argv);
    // The driver named on the command line is the one shown: no built-in
    // adapter stands in when its detection gives no mode.
    graph::usebuiltinadapters(false);
    graph::setgraphbufsize(32768);
    // Registered from the program image, so no font file is read at run time.
    ErrorCode = static_cast<std::int16_t>(graph::registerfarbgifont(fonts::gothic()));
    ErrorCode = static_cast<std::int16_t>(graph::registerfarbgifont(fonts::sansserif()));
    ErrorCode = static_cast<std::int16_t>(graph::registerfarbgifont(fonts::small()));
    ErrorCode = static_cast<std::int16_t>(graph::registerfarbgifont(fonts::triplex()));
    const std::string driverFile = SearchDriver();
    // The name installed is the one typed; only the file is looked up.
    DriverCode = static_cast<std::int16_t>(
        graph::installuserdriver(DriverName, [] { return static_cast<int>(AutoDetect()); }));
    // Reading the header before SelectMode means a driver file that cannot be read ends the run
    // before any mode is chosen.
    const int error = driverinfo::ReadHeaderText(driverinfo::kKaleido, driverFile, DriverHeaderText);
    if (error != 0) dos::runtime_error(error);
    dos::writeln(1, driverinfo::ShownText(DriverHeaderText));
    SelectMode();
}
