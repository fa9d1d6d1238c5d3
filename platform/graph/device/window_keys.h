// Key events of the window as the PC key codes the terminal gives.
#pragma once

#include <SDL.h>

namespace graph::detail {

struct WindowKey {
    enum Kind { None, Plain, Extended, Break } kind = None;
    int code = 0;  // the plain code, or the extended key's second code
};

// A key press. Printable characters come as text input instead (None here),
// except with Ctrl or Alt held, which the terminal turns into codes too.
WindowKey translate_key(SDL_Keycode sym, Uint16 mod);

}  // namespace graph::detail
