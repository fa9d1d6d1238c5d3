// Key events of the window as the PC key codes the terminal gives.
#pragma once

#include <SDL.h>

namespace graph::detail {

struct WindowKey {
    enum Kind { None, Plain, Extended, Break, Release } kind = None;
    int code = 0;  // the plain code, the extended key's second code, or the scan code let go
};

// A key press. Printable characters come as text input instead (None here),
// except with Ctrl or Alt held, which the terminal turns into codes too.
WindowKey translate_key(SDL_Keycode sym, Uint16 mod);

// The PC scan code of the key a release names, as the keyboard's data port
// gives it (without the release bit); 0 for a key the PC had no code for.
int released_scan_code(SDL_Keycode sym);

}  // namespace graph::detail
