// The keyboard and the console: keys from the terminal and from the graphics
// window in one queue with PC key codes, line input, pauses and sound.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

// A key is waiting (never blocks).
bool keypressed();
// Waits for a key and returns its code; an extended key returns 0 and its
// second code on the next call. No keyboard at all: message and exit 1.
int readkey();
// Reads a line with echo from the terminal; characters past max_chars are
// dropped. End of input or no terminal ends the program with a message and
// exit 1. The break key (Ctrl-C, a closed window, SIGTERM, SIGHUP) ends the
// program through its exit procedures with 128 + the signal number (130 for
// Ctrl-C and the window) at the next poll, wait or line input.
std::string readline(std::size_t max_chars = 126);
// Waits ms milliseconds, keeping a window responsive.
void delay(unsigned ms);
// A tone of hz hertz until nosound().
void sound(unsigned hz);
void nosound();

// --- hooks for the graphics window (owned here, set by the window device) ---
struct WindowHooks {
    void (*pump)() = nullptr;          // handle window events, present if due
    bool (*tone)(unsigned hz) = nullptr;  // start a tone; false: not available
    void (*silence)() = nullptr;
};
void set_window_hooks(const WindowHooks& hooks);
void clear_window_hooks();
// --- a hook for the recording of the run (set by the graphics library) ---
// Called at every step of a delay, every key wait (poll false) and every key
// poll (poll true), on the program's thread.
void set_sync_hook(void (*hook)(bool poll));
// Keys from the window: code is the first byte (0 for an extended key),
// second the extended key's code.
void push_key(int code);
void push_extended_key(int second);
// The window was closed: acts as the break key.
void push_break();

// --- for tests: keys fed straight into the queue ---
// Each byte is one code, so "\0\x48" is the Up key. From the first call on
// the terminal is left alone, and readline takes its line from these keys
// (up to 13); a wait on an empty queue then ends the program with exit 1.
void feed_keys(std::string_view codes);

}  // namespace console
