// What the parts of the console tell each other; not for the programs.
#pragma once

#include "console.h"

#include <csignal>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace console::detail {

// --- the key queue, shared by all sources ---
std::deque<int>& queue();
// Keys were fed by a test: the terminal is not read from then on.
extern bool g_fed;
extern WindowHooks g_hooks;
extern void (*g_sync_hook)(bool poll);

// --- the controlling terminal ---
// The descriptor of /dev/tty, opened on first use; -1 when there is none.
int tty();
// Non-canonical input without echo, for key polls and waits.
void enter_key_mode();
// The modes the terminal had before this program touched them.
void restore_terminal();
// Canonical input with echo, for line input.
void enter_line_mode();

// --- break key and signals ---
// Installs the signal handlers and the end hook once.
void arm();
// A break is pending (signal or window): ends the program here if so.
void check_break();
// The exit code a pending break ends with.
extern volatile std::sig_atomic_t g_signal;

// --- the terminal's escape sequences ---
// Turns the bytes at the front of `bytes` into key codes (extended keys as
// 0 and the second code) and returns how many bytes it used. An escape
// sequence still incomplete is left alone unless `timed_out` (nothing more
// came within the lone-Esc interval), when it stands for the Esc key.
std::size_t decode_keys(std::string_view bytes, bool timed_out, std::vector<int>& codes);

// Reads what the terminal has and queues the decoded keys; waits at most
// `wait_ms` for input (-1: until something happens). True when it read anything.
bool read_terminal(int wait_ms);

// Ends the program because no key can ever come.
[[noreturn]] void no_keyboard();

}  // namespace console::detail
