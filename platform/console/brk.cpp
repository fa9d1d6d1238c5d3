// The break key: Ctrl-C (SIGINT), the ending signals and a closed window all
// end the program through its exit procedures, so graphics is closed, the
// terminal restored and buffered output flushed. The signal handler only
// restores the terminal and leaves a mark; the console's next poll or wait
// ends the program, and a second signal ends it at once.
//
// Exit codes: 128 + the signal number (SIGINT 130, SIGTERM 143, SIGHUP 129);
// a closed window counts as Ctrl-C, 130.
#include "internal.h"

#include "dos.h"

#include <cerrno>
#include <iterator>
#include <unistd.h>

namespace console::detail {

volatile std::sig_atomic_t g_signal = 0;

namespace {

bool g_ending = false;

void on_signal(int sig) {
    restore_terminal();
    if (g_signal) ::_exit(128 + sig);
    g_signal = sig;
}

// Crash signals, real or sent from outside: nothing else can run safely then,
// but the terminal is given back before the signal goes on to whoever had it
// before (the default action, or a sanitizer's report).
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction g_before_crash[std::size(kCrashSignals)];

void on_crash(int sig) {
    restore_terminal();
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        if (kCrashSignals[i] == sig) ::sigaction(sig, &g_before_crash[i], nullptr);
    ::raise(sig);  // delivered as the handler returns, to the previous owner
}

// Ctrl-Z: the shell gets its terminal back as it gave it, and key mode
// comes back with the next poll once the program runs again.
void on_stop(int) {
    const int saved_errno = errno;
    restore_terminal();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &dfl, &ours);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);  // stops here until SIGCONT
    ::sigaction(SIGTSTP, &ours, nullptr);
    errno = saved_errno;
}

}  // namespace

void arm() {
    static bool armed = false;
    if (armed) return;
    armed = true;
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocking wait must wake up to end
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);

    struct sigaction stop {};
    struct sigaction before_stop {};
    stop.sa_handler = on_stop;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = SA_RESTART;
    ::sigaction(SIGTSTP, &stop, &before_stop);
    if (before_stop.sa_handler == SIG_IGN) ::sigaction(SIGTSTP, &before_stop, nullptr);

    struct sigaction crash {};
    crash.sa_handler = on_crash;
    sigemptyset(&crash.sa_mask);
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
        ::sigaction(kCrashSignals[i], &crash, &g_before_crash[i]);
        // A signal the parent chose to ignore stays ignored.
        if (g_before_crash[i].sa_handler == SIG_IGN) ::sigaction(kCrashSignals[i], &g_before_crash[i], nullptr);
    }
}

void check_break() {
    if (!g_signal || g_ending) return;
    g_ending = true;  // an exit procedure that waits must not end twice
    restore_terminal();
    dos::halt(128 + g_signal);
}

}  // namespace console::detail

namespace console {

bool break_pending() { return detail::g_signal != 0; }

void push_break() {
    detail::arm();
    if (!detail::g_signal) detail::g_signal = SIGINT;
}

}  // namespace console
