// Runs a program the way a person at a terminal would: under a fresh
// pseudo-terminal that is its controlling terminal, with scripted typing.
// For end-to-end tests of the programs and the console.
//
//   pty::Options o;
//   o.argv = {BINARY_DIR "modes/rostrum", DRIVERS_DIR "MEMORY.BGI"};
//   o.stdout_to = pty::Output::File;          // like ">File"
//   o.steps = {pty::after("press a key", "x")};
//   pty::Result r = pty::run(o);
//   EXPECT_EQ(0, r.exit_code);
//   EXPECT_EQ(expected, r.stdout_text);
//
// The terminal applies its usual output processing, so every "\n" the child
// writes to the terminal shows up as "\r\n" in Result::terminal (use
// pty::plain() to undo that), and typed bytes are echoed while the child has
// echo on.
#pragma once

#include <string>
#include <vector>

namespace pty {

// One input step. With `wait_for` set, waits until the terminal output since
// the previous step's match contains it (a step that never matches runs into
// the timeout), then sleeps `delay_ms`, then types `send`. Without it, sleeps
// `delay_ms` and types.
struct Step {
    std::string wait_for;
    std::string send;
    int delay_ms = 0;
};
inline Step after(std::string wait_for, std::string send, int delay_ms = 0) {
    return {std::move(wait_for), std::move(send), delay_ms};
}
inline Step send(std::string bytes, int delay_ms = 0) { return {{}, std::move(bytes), delay_ms}; }

enum class Output {
    Terminal,  // the pty (or, with no_tty, the captured pipe)
    File,      // a temporary file, read back into Result::stdout_text
    Pipe,      // a pipe the runner drains, into Result::stdout_text
    Full,      // /dev/full: every write fails with "no space left"
};

struct Options {
    std::vector<std::string> argv;  // argv[0] is the program path (PATH is searched)
    std::string cwd;                // empty: the current directory
    std::vector<std::string> env;   // extra NAME=VALUE entries
    std::vector<Step> steps;
    Output stdout_to = Output::Terminal;
    // Standard error: the terminal by default; File puts it in stderr_text.
    Output stderr_to = Output::Terminal;
    // No controlling terminal at all: a new session without a tty, stdin
    // /dev/null; what would go to the terminal is captured through a pipe
    // into Result::terminal. Steps cannot type anything then.
    bool no_tty = false;
    // Stdin is /dev/null even with a terminal (the terminal stays the
    // controlling terminal, reachable as /dev/tty).
    bool stdin_null = false;
    int timeout_ms = 10000;  // then the child's process group is killed
    int rows = 25, cols = 80;
    int xpixel = 0, ypixel = 0;  // the text area in pixels, as a terminal may tell (0: it does not)
};

struct Result {
    int exit_code = -1;      // -1 when ended by a signal
    int signal = 0;          // the signal that ended it, 0 for a normal exit
    bool timed_out = false;  // killed by the runner
    int steps_done = 0;      // input steps that ran
    std::string terminal;    // everything the terminal showed (raw bytes)
    std::string stdout_text; // with stdout_to File or Pipe
    std::string stderr_text; // with stderr_to File or Pipe
};

Result run(const Options& options);

// `text` with every "\r\n" turned into "\n".
std::string plain(const std::string& text);

}  // namespace pty
