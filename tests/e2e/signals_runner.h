// A runner for the fault tests: the program under a fresh pseudo-terminal
// (its controlling terminal), standard output on the terminal, a file, a full
// device, a closed descriptor or a pipe whose reader the test can close, and
// scripted actions that type, send a signal or close that reader once a text
// has shown up. After the end it reports the terminal's modes, so a test can
// tell whether the program gave the terminal back as it found it.
#pragma once

#include <string>
#include <termios.h>
#include <vector>

namespace faults {

enum class Out { Terminal, File, Full, Closed, Pipe };

struct Action {
    std::string wait_for;    // in the terminal output, or in standard output (from_stdout)
    bool from_stdout = false;
    std::string file_in;     // or a file in this folder whose name begins with wait_for
    int delay_ms = 0;        // after the match
    std::string send;        // typed on the terminal
    int signal = 0;          // sent to the program
    bool close_reader = false;  // the reader of the standard output pipe goes away
};

// The usual actions.
inline Action Type(std::string wait_for, std::string keys, int delay_ms = 0) {
    Action a;
    a.wait_for = std::move(wait_for);
    a.send = std::move(keys);
    a.delay_ms = delay_ms;
    return a;
}
inline Action Signal(std::string wait_for, int signal, int delay_ms = 0) {
    Action a;
    a.wait_for = std::move(wait_for);
    a.signal = signal;
    a.delay_ms = delay_ms;
    return a;
}
inline Action CloseReader(std::string wait_for = {}, int delay_ms = 0) {
    Action a;
    a.wait_for = std::move(wait_for);
    a.from_stdout = true;
    a.close_reader = true;
    a.delay_ms = delay_ms;
    return a;
}
// The same, waiting for a text on standard output (a pipe).
inline Action OnStdout(Action a) {
    a.from_stdout = true;
    return a;
}
// The same, waiting for a file named `prefix`... to be in `folder`.
inline Action OnFile(const std::string& folder, std::string prefix, Action a) {
    a.file_in = folder;
    a.wait_for = std::move(prefix);
    return a;
}

struct RunOptions {
    std::vector<std::string> argv;
    std::string cwd;
    Out out = Out::Terminal;
    Out err = Out::Terminal;  // Terminal or File
    std::vector<Action> actions;
    bool no_tty = false;      // a new session without a terminal, stdin /dev/null
    long file_size_limit = -1;  // bytes any file the program writes may have (-1: none)
    int timeout_ms = 30000;
};

struct RunResult {
    int exit_code = -1;  // -1 when ended by a signal
    int signal = 0;
    bool timed_out = false;
    int actions_done = 0;
    std::string terminal;     // raw terminal output
    std::string stdout_text;  // with Out::File or Out::Pipe (what was read before the reader left)
    std::string stderr_text;  // with err Out::File
    termios before{};         // the terminal's modes when the program started
    termios after{};          // and when it had ended
};

RunResult RunProgram(const RunOptions& options);

// The modes a program must give back: echo, line editing, signals from keys
// and the input translation of Enter.
bool SameModes(const termios& a, const termios& b);

}  // namespace faults
