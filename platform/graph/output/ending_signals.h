// Holds the ending signals while the printer has a temporary file on disk.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace graph::detail {

// Ctrl-C, the ending signals and a quit from outside wait while a temporary
// file exists: the first only marks the program to end at its next poll, but
// a second ends it on the spot, with no exit procedure to clean up after it.
// The printer runs on the program's thread alone, so holding them there is
// holding them for the process.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, sig);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

}  // namespace graph::detail
