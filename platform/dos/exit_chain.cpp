// The exit procedure chain and the end of the program, in the manner of the
// Pascal run time: halt takes the head of the chain, clears it and calls it,
// until the chain is empty; a procedure may put its predecessor back.
#include "dos.h"
#include "internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace dos {
namespace {

ExitProc g_exit = nullptr;
int g_code = 0;
bool g_ending = false;
bool g_in_atexit = false;  // exit() must not be called again from there

constexpr int kMaxHooks = 8;
void (*g_hooks[kMaxHooks])() = {};
int g_hook_count = 0;

void run_chain() {
    while (g_exit) {
        ExitProc proc = g_exit;
        g_exit = nullptr;
        proc();
    }
    while (g_hook_count > 0) g_hooks[--g_hook_count]();
}

const char* describe(int code) {
    switch (code) {
    case rtFileNotFound: return "file not found";
    case rtPathNotFound: return "path not found";
    case rtAccessDenied: return "file access denied";
    case rtDiskRead: return "disk read error";
    case rtDiskWrite: return "disk write error";
    case rtFileNotOpen: return "file not open";
    case rtHeapOverflow: return "heap overflow";
    default: return "run-time error";
    }
}

// Straight to the handle: the buffered channel may be the one that failed.
void report_runtime_error(int code) {
    std::string text = "Runtime error " + std::to_string(code) + ": " + describe(code) + ".\n";
    ssize_t ignored = ::write(2, text.data(), text.size());
    (void)ignored;
}

[[noreturn]] void end(int code, bool runtime) {
    g_code = code;
    if (g_ending) {
        // An exit procedure ended the program again: its code counts, and
        // the rest of the chain still runs (this call finishes the job).
        run_chain();
    } else {
        g_ending = true;
        run_chain();
    }
    if (!detail::flush_all_quietly() && !runtime) {
        // The last buffered output was lost: the write error is what happened.
        runtime = true;
        g_code = rtDiskWrite;
    }
    if (runtime) report_runtime_error(g_code);
    if (g_in_atexit) {
        std::fflush(nullptr);
        ::_exit(g_code);
    }
    std::exit(g_code);
}

void at_normal_end() {
    if (g_ending) return;  // halt is on its way out already
    g_ending = true;
    g_in_atexit = true;
    run_chain();
    if (!detail::flush_all_quietly()) {
        report_runtime_error(rtDiskWrite);
        ::_exit(rtDiskWrite);
    }
}

}  // namespace

namespace detail {
// When main returns, the run time destroys the static objects constructed
// after a handler's registration before it calls that handler. The exit
// procedures use the library state that exists when they are installed, so
// the handler is registered again whenever one is installed: the latest
// registration runs first, before those objects go.
void arm_normal_end() {
    static int registrations = 0;
    if (g_ending || registrations >= 16) return;
    if (std::atexit(at_normal_end) == 0) ++registrations;
}
}  // namespace detail

ExitProc exit_proc() { return g_exit; }

void add_end_hook(void (*hook)()) {
    detail::prepare_channels();
    for (int i = 0; i < g_hook_count; ++i)
        if (g_hooks[i] == hook) return;
    if (hook && g_hook_count < kMaxHooks) {
        g_hooks[g_hook_count++] = hook;
        detail::arm_normal_end();
    }
}

void set_exit_proc(ExitProc proc) {
    detail::prepare_channels();
    if (proc && proc != g_exit) detail::arm_normal_end();
    g_exit = proc;
}

void halt(int code) { end(code, false); }

void runtime_error(int code) { end(code, true); }

int exit_code() { return g_code; }

}  // namespace dos
