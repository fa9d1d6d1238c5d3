// Runs a program the way a person at a terminal would: under a fresh
// pseudo-terminal that is its controlling terminal, with scripted typing,
// signals and a standard output that may fail. For end-to-end tests of the
// programs and the console; the one runner every test uses.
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
// echo on. After the end the result holds the terminal's modes from before
// and after the run, so a test can tell whether the program gave the
// terminal back as it found it (same_modes).
#pragma once

#include <string>
#include <termios.h>
#include <vector>

namespace pty {

// One scripted step. With `wait_for` set, waits until the terminal output
// since the previous step's match contains it (a step that never matches runs
// into the timeout), then sleeps `delay_ms`, then acts: types `send`, sends
// `signal`, closes the reader of the standard output pipe. Without it, sleeps
// `delay_ms` and acts.
struct Step {
    std::string wait_for;
    std::string send;
    int delay_ms = 0;
    bool from_stdout = false;  // wait_for is looked for on standard output (File or Pipe: Pipe only)
    std::string file_in;       // wait_for is the start of a file's name in this folder instead
    int signal = 0;            // sent to the program
    bool close_reader = false; // the reader of the standard output pipe goes away
};
inline Step after(std::string wait_for, std::string send, int delay_ms = 0) {
    Step s;
    s.wait_for = std::move(wait_for);
    s.send = std::move(send);
    s.delay_ms = delay_ms;
    return s;
}
inline Step send(std::string bytes, int delay_ms = 0) { return after({}, std::move(bytes), delay_ms); }
inline Step signal_after(std::string wait_for, int signal, int delay_ms = 0) {
    Step s = after(std::move(wait_for), {}, delay_ms);
    s.signal = signal;
    return s;
}
// Waits on standard output (a Pipe), then closes its reader.
inline Step close_reader(std::string wait_for = {}, int delay_ms = 0) {
    Step s = after(std::move(wait_for), {}, delay_ms);
    s.from_stdout = true;
    s.close_reader = true;
    return s;
}
// `s`, waiting for its text on standard output (a Pipe) instead of the terminal.
inline Step on_stdout(Step s) {
    s.from_stdout = true;
    return s;
}
// `s`, waiting for a file whose name begins with `prefix` to be in `folder`.
inline Step on_file(std::string folder, std::string prefix, Step s) {
    s.file_in = std::move(folder);
    s.wait_for = std::move(prefix);
    return s;
}

enum class Output {
    Terminal,  // the pty (or, with no_tty, the captured pipe)
    File,      // a temporary file, read back into Result::stdout_text
    Pipe,      // a pipe the runner drains, into Result::stdout_text
    Full,      // /dev/full: every write fails with "no space left"
    Closed,    // no descriptor at all (standard output only)
    Broken,    // a pipe whose reader is gone before the program starts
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
    // Bytes any file the program writes may have (-1: no limit): writes past
    // it fail with EFBIG, as on a full disk, instead of killing the program.
    long file_size_limit = -1;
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
    termios before{};        // the terminal's modes when the program started (not with no_tty)
    termios after{};         // and when it had ended
};

Result run(const Options& options);

// Runs a shell command line without a terminal, for at most a minute: its
// exit code (-1 when it timed out), its standard output in `out`, and its
// standard error in `err`, or after the output in `out` without one.
int shell(const std::string& command, const std::vector<std::string>& env, std::string& out,
          std::string* err = nullptr);

// `text` with every "\r\n" turned into "\n".
std::string plain(const std::string& text);

// The modes a program must give back: echo, line editing, signals from keys
// and the input translation of Enter.
bool same_modes(const termios& a, const termios& b);

}  // namespace pty
