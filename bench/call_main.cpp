// The per-call benchmarks' main. kbhit looks at the controlling terminal,
// and a program without one (a benchmark run from a script or CI) would be
// told there is no keyboard: such a run gives itself a pseudo-terminal
// first, in a session of its own, and waits for it.
#include "call_screen.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the parent: the child's exit status, after it ends. In the child, or
// when no terminal could be made: -1, and the benchmarks run here.
int run_with_own_terminal() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        if (master >= 0) ::close(master);
        return -1;
    }
    const char* slave = ::ptsname(master);
    if (!slave) {
        ::close(master);
        return -1;
    }
    const std::string slave_name = slave;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(master);
        return -1;
    }
    if (child == 0) {
        // A session leader without a terminal takes the first it opens.
        ::close(master);
        ::setsid();
        const int fd = ::open(slave_name.c_str(), O_RDWR);
        if (fd < 0) std::fprintf(stderr, "call_bench: no terminal of its own: kbhit is not measured\n");
        return -1;
    }
    // Whatever the child writes on its terminal is read and dropped, so no
    // write there ever waits; the terminal stays open until the child ends.
    int status = 0;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buf[4096];
            if (::read(master, buf, sizeof buf) <= 0) ::usleep(10000);
        }
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0) return 1;
    }
    ::close(master);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (callbench::terminal_fd() < 0)
        if (const int status = run_with_own_terminal(); status >= 0) return status;
    // Read back before any benchmark runs, on the memory screen.
    (void)callbench::circle4_pixels();
    (void)callbench::glyph_a_rows();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
