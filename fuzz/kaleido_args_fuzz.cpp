// KALEIDO's command line: ReadCommandLine either fills the state within its
// stated limits or ends with the usage text and exit code 1.
#include "fuzz_support.h"

#include "kaleido.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = fuzz::SplitArguments(data, size, 8);
    std::vector<char*> argv;
    static char program[] = "kaleido";
    argv.push_back(program);
    for (std::string& a : args) argv.push_back(a.data());
    // An input with no zero byte at all is "no arguments".
    const int argc = size == 0 ? 1 : static_cast<int>(argv.size());
    argv.push_back(nullptr);

    DriverPath = "stale";
    DriverName = "stale";
    DriverSettings = "stale";
    DriverMode = 7;
    WriteModeBase = 7;
    int code = 0;
    if (!fuzz::RunUntilHalt([&] { ReadCommandLine(argc, argv.data()); }, &code)) {
        if (code != 1) std::abort();  // the usage text is the only way out
        return 0;
    }
    if (DriverName.empty() || DriverName.size() > 8 || DriverName.find('/') != std::string::npos) std::abort();
    if (DriverPath.size() > 67) std::abort();
    if (DriverSettings.size() > MaxTextLength - 2) std::abort();
    if (DriverMode < -1 || DriverMode > 255) std::abort();
    if (WriteModeBase < 0 || WriteModeBase > 248 || WriteModeBase % 8 != 0) std::abort();
    // Round trip: the mode the state holds is what the number conversion says.
    std::int32_t value = 0;
    const std::size_t mode_at = args.size() > 1 && !args[1].empty() && args[1][0] == '(' ? 2 : 1;
    if (args.size() > mode_at && ShortText(args[mode_at]) != "?") {
        if (!TextToInt(ShortText(args[mode_at]), value) || value != DriverMode) std::abort();
    }
    return 0;
}
