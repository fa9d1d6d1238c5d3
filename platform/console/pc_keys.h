// The PC keyboard's extended key codes: the second code that follows the 0
// of an extended key. The terminal's escape sequences and the window's key
// events both turn into keys through these tables, so that a key gives the
// same codes whichever way it was typed.
#pragma once

namespace console::pc {

// The keys that are extended with or without a modifier (and Tab, which
// is the plain code 9 alone and extended with a modifier).
enum class Key {
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home, Up, PgUp, Left, Right, End, Down, PgDn, Insert, Delete,
    Tab,
};

// The modifier keys held with a key.
struct Mods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The second code of `key` with `mods` held. As on the PC, Alt outranks
// Ctrl and Ctrl outranks Shift when several are held. 0 where the key
// gives no extended code (Tab alone).
int extended_code(Key key, Mods mods);

// The second code of Alt with the key that types `c`: a letter in either
// case, a digit, the punctuation of the main block (shifted or not, by
// the keys' places on the PC layout), Backspace (8 or 127), Tab (9),
// Enter (13) or Esc (27). 0 for a character no key gives with Alt.
int alt_code(int c);

// The scan code of the key that types `c`, as the BIOS gives it beside the
// character: a letter in either case, a digit, the punctuation of the main
// block, space, Backspace (8 or 127), Tab, Enter, Esc, or Ctrl with a letter
// or one of [ \ ] ^ _ (the codes 1..31, of which 8, 9, 13 and 27 are taken
// as Backspace, Tab, Enter and Esc). 0 for any other character.
int scan_code(int c);

// The scan code of the key whose extended code is `second` (F1 59, Up 72,
// Shift-F1 59, Ctrl-Left 75, Alt-A 30, Alt-1 2, F11 87), as the keyboard's
// data port gives it; 0 for a code no key gives.
int extended_scan_code(int second);

}  // namespace console::pc
