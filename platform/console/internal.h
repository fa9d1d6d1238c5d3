// What the parts of the console tell each other; not for the programs.
#pragma once

#include "console.h"

#include <chrono>
#include <csignal>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console::detail {

// --- the key queue, shared by all sources ---
std::deque<int>& queue();
// Keys were fed by a test: the terminal is not read from then on.
extern bool g_fed;
extern WindowHooks g_hooks;
extern void (*g_sync_hook)(bool poll);
extern void (*g_machine_hook)(bool poll);
// Puts a code in the queue unless the key filter takes it.
void enqueue(int code);

// --- the controlling terminal ---
// The descriptor of /dev/tty, opened on first use; -1 when there is none.
int tty();
// Non-canonical input without echo, for key polls and waits.
void enter_key_mode();
// The modes the terminal had before this program touched them.
void restore_terminal();
// Canonical input with echo, for line input.
void enter_line_mode();
// Writes all of `bytes` to the terminal, waiting at most `wait_ms` for room
// each time it is full. Async-signal-safe. False when not all went out.
bool write_terminal(std::string_view bytes, int wait_ms);

// --- break key and signals ---
// Installs the signal handlers and the end hook once.
void arm();
// A break is pending (signal or window): ends the program here if so.
void check_break();
// One step of every wait and look for a key: the device's events, the
// machine's and the recording's sync points (poll: merely a look), a break.
void pump(bool poll);
// The exit code a pending break ends with.
extern volatile std::sig_atomic_t g_signal;

// --- the terminal's escape sequences ---
// What starts at an Esc followed by one of the introducers "[", "O", "]",
// "P" and "_", and how many bytes it takes.
struct Escape {
    enum Kind {
        Partial,  // may still go on: all of the bytes so far
        Control,  // a complete CSI or SS3 sequence
        String,   // a complete (or broken off) OSC, DCS or APC string
        Broken,   // ended by a byte no sequence holds: the bytes before it
    };
    Kind kind;
    std::size_t size;
};
// Tells what the sequence at the front of `bytes` is; bytes[0] is Esc and
// bytes[1] an introducer.
Escape escape_at(std::string_view bytes);
// An introducer of a sequence after Esc.
bool introducer(char c);

// Appends the codes of the key a complete CSI or SS3 sequence (from its Esc
// on) stands for; false when no key sends it.
bool sequence_key(std::string_view sequence, std::vector<int>& codes);
// Appends the codes of a byte that stands for itself.
void plain_key(unsigned char c, std::vector<int>& codes);

// What a complete CSI sequence that is an SGR mouse report
// ("ESC [ < b ; col ; row M" or "... m") says: true for any such report,
// with `event` set when it says something the programs see (not a wheel).
bool sgr_mouse_report(std::string_view sequence, std::optional<TerminalMouse>& event);
// The same for the older report "ESC [ M" and three bytes of b + 32, col + 33
// and row + 33 (`bytes` holds those three).
std::optional<TerminalMouse> legacy_mouse_report(std::string_view bytes);

// Someone asked for this complete "ESC [" sequence (see set_reply_filter)
// and took it.
bool reply_taken(std::string_view sequence);

using Clock = std::chrono::steady_clock;

// The terminal's bytes until they are keys. A key's sequence may come in
// pieces over a slow link, and so may the terminal's replies, which travel on
// the same input: whatever has begun a sequence is held until it ends or its
// time is up, and a reply or a sequence broken off never becomes keys.
// Time is passed in, so tests run it on a clock of their own.
class KeyBytes {
public:
    // Bytes read at `now`.
    void add(std::string_view bytes, Clock::time_point now);
    // Appends the keys of what is settled at `now`, and the mouse reports
    // to `mouse` (dropped without one), and forgets what is dropped.
    void decode(Clock::time_point now, std::vector<int>& codes, std::vector<TerminalMouse>* mouse = nullptr);
    // When what decode held settles if nothing more comes; none when nothing is.
    std::optional<Clock::time_point> settles() const;
    // Answers to a query may come until `end`: an Esc or a sequence begun
    // before then is held at least that long. An `end` already past closes
    // the window.
    void expect_replies(Clock::time_point end);
    bool empty() const { return held_.empty(); }

private:
    std::string held_;
    Clock::time_point last_byte_{}, replies_until_{};
};
// The controlling terminal's.
KeyBytes& terminal_bytes();

// The terminal can be read: there is one and no test feeds the keys.
bool terminal_usable();

// Reads what the terminal has and queues the decoded keys; waits at most
// `wait_ms` for input (-1: until something happens). True when it read anything.
bool read_terminal(int wait_ms);

// Ends the program because no key can ever come.
[[noreturn]] void no_keyboard();

}  // namespace console::detail
