// The keyboard and the console: keys from the terminal and from the graphics
// window in one queue with PC key codes, line input, pauses and sound.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// A key is waiting (never blocks).
bool keypressed();
// Waits for a key and returns its code; an extended key returns 0 and its
// second code on the next call. No keyboard at all: message and exit 1.
int readkey();
// The code `at` places from the front of the key queue (0: the one readkey
// returns next), left in the queue; -1 when fewer codes wait. Reads no new
// keys: keypressed() gathers them.
int peekkey(std::size_t at = 0);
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

// --- the mouse ---
// What the terminal's mouse reports say (SGR reports, mode 1006, and the
// older three-byte form): the cell counted from 0 at the top left, and a
// button pressed or released there (1 left, 2 right, 4 middle; 7 for a
// release that does not say which) or the pointer moved onto it. Wheel
// turns and further buttons say nothing. They come only while a device that
// asked for them holds the screen, and they never become keys.
struct TerminalMouse {
    enum Kind { Move, Press, Release };
    Kind kind = Move;
    int button = 0;
    int col = 0, row = 0;
    bool operator==(const TerminalMouse&) const = default;
};
// The mouse as given in advance (keys=): where the pointer is, in the mode's
// own coordinates, and the buttons held (1 left, 2 right, 4 middle).
struct MouseSample {
    int x = 0, y = 0, buttons = 0;
    bool operator==(const MouseSample&) const = default;
};
// Where mouse samples go when their turn comes (set by the graphics
// library); without a hook they are dropped.
void set_mouse_hook(void (*hook)(const MouseSample& sample));
// Lets every source hand over what it has, without waiting and without
// being a key poll: the window's events (or the terminal device's), the
// keys and mouse samples whose pause is over, and the terminal's input while
// a device holds its screen. For the mouse calls, which programs poll alone.
void gather_input();
// A look for a mouse event found one or not. Looking on and on where none can
// ever come (no window, no terminal, no mouse items still to come) ends the
// program with a message and exit 1 after half a second, as a key poll does.
void mouse_looked(bool found);

// --- hooks for the graphics window (owned here, set by the window device) ---
struct WindowHooks {
    void (*pump)() = nullptr;          // handle window events, present if due
    bool (*tone)(unsigned hz) = nullptr;  // start a tone; false: not available
    void (*silence)() = nullptr;
    // The terminal's mouse reports, as they are read (the terminal device).
    void (*mouse)(const TerminalMouse& event) = nullptr;
};
void set_window_hooks(const WindowHooks& hooks);
void clear_window_hooks();
// Whether the window shows now (set by the graphics library): one hidden by
// restorecrtmode takes no keys, so a key wait with nothing else to read from
// ends the program as "No keyboard" does. Unset: always shown.
void set_shown_hook(bool (*shown)());
// --- a hook for the recording of the run (set by the graphics library) ---
// Called at every step of a delay, every key wait (poll false) and every key
// poll (poll true), on the program's thread.
void set_sync_hook(void (*hook)(bool poll));
// --- hooks for the machine classic programs spoke to (set by the classic
// interface) ---
// Called at every sync point just before the sync hook: interrupt handlers
// that came due run there, and what the program wrote into video memory is
// taken in.
void set_machine_hook(void (*hook)(bool poll));
// Sees every code a source hands the queue (terminal, window, timed keys)
// first and takes it away by returning true: a keyboard interrupt handler
// of the program's own gets the keys then. Null: every code is queued.
void set_key_filter(bool (*filter)(int code));
// Queues a code past the filter (the keyboard interrupt's own handler).
void queue_key_code(int code);
// A source that reports releases (the window) let go of the key with this
// PC scan code: the hook hears of it (the keyboard's data port, a keyboard
// interrupt handler's break code). Without a hook it is dropped.
void set_release_hook(void (*hook)(int scan));
void key_released(int scan);
// Keys from the window: code is the first byte (0 for an extended key),
// second the extended key's code.
void push_key(int code);
void push_extended_key(int second);
// The window was closed: acts as the break key.
void push_break();

// --- the terminal as a graphics screen (used by the terminal device) ---
// The terminal answers queries (device attributes, cell size, cursor
// position) on the keyboard's input. A filter set here sees each complete
// control sequence "ESC [ ..." first (the bytes after "ESC [", final byte
// included) and takes it away from the keys by returning true.
using ReplyFilter = bool (*)(std::string_view sequence);
void set_reply_filter(ReplyFilter filter);
// Writes `query` to the terminal with echo off and reads its input until
// `answered()` or `timeout_ms` have passed; keys typed meanwhile are queued
// as usual. False when there is no terminal to ask or no answer came.
bool query_terminal(std::string_view query, int timeout_ms, bool (*answered)());
// A device has taken the terminal's screen: from now on every way out (normal
// end, break, signals, crashes, Ctrl-Z) writes `leave` (at most 128 bytes)
// with the terminal's modes to give the screen back. Keys are read without
// echo while it is held, so typing does not draw over the picture. False
// when there is no terminal.
bool hold_screen(std::string_view leave);
// The device gave the screen back itself: nothing more to write.
void release_screen();
// The screen is still held: false once a way out has given it back (after
// Ctrl-Z, say, the device takes it again when the program goes on).
bool screen_held();
// The break key or an ending signal came: the program is about to end.
bool break_pending();

// Keys given in advance, with a person's pauses: `codes` join the queue
// `wait_ms` milliseconds after the keys scheduled before them did (after
// now, when none are waiting for their turn), and the `mouse` samples go to
// the mouse hook then, in order. Until then they count as keys to come, so a
// key wait or poll without any other source waits for them.
void schedule_keys(unsigned wait_ms, const std::vector<int>& codes, const std::vector<MouseSample>& mouse = {});

// --- for tests: keys fed straight into the queue ---
// Each byte is one code, so "\0\x48" is the Up key. From the first call on
// the terminal is left alone, and readline takes its line from these keys
// (up to 13); a wait on an empty queue then ends the program with exit 1.
void feed_keys(std::string_view codes);

}  // namespace console
