// ROSTRUM's whole Initialize on fuzzed command lines, run in a private folder
// that holds copies of a signature driver and a plain one, so inputs can reach
// the header text, the info pass and the mode list as well as the usage text
// and "not found".
#include "fuzz_support.h"

#include "state/context.h"
#include "graph.h"
#include "rostrum.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::string g_folder;

void CopyDriver(const std::string& name) {
    std::error_code ec;
    std::filesystem::copy_file(std::string(DRIVERS_DIR) + name, g_folder + "/" + name,
                               std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/fuzz-rostrum-XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    g_folder = tmpl;
    CopyDriver("MEMORY.BGI");
    CopyDriver("PLAIN.BGI");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = fuzz::SplitArguments(data, size, 4);
    for (std::string& a : args) fuzz::DisarmTrace(a);
    std::vector<char*> argv;
    static char program[] = "rostrum";
    argv.push_back(program);
    for (std::string& a : args) argv.push_back(a.data());
    const int argc = size == 0 ? 1 : static_cast<int>(argv.size());
    argv.push_back(nullptr);

    // Each input starts as a fresh run would: no drivers installed.
    const graph::detail::OwnContext fresh;
    const int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (back < 0 || ::chdir(g_folder.c_str()) != 0) std::abort();
    int code = 0;
    const bool returned = fuzz::RunUntilHalt([&] { Initialize(argc, argv.data()); }, &code);
    graph::closegraph();
    if (::fchdir(back) != 0) std::abort();
    ::close(back);
    if (!returned && code != 1) std::abort();  // usage, not found, graphics error
    for (const char* store : {DriverName, DriverPath, DriverSettings})
        if (std::memchr(store, 0, kStoreSize) == nullptr) std::abort();
    if (std::strlen(DriverName) > 8) std::abort();
    return 0;
}
