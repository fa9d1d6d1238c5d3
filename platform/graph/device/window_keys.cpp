#include "window_keys.h"

namespace graph::detail {

namespace {

// PC scan codes of the letters a..z, the second code of Alt+letter.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

int extended_code(SDL_Keycode sym, bool numlock) {
    switch (sym) {
    case SDLK_F1: case SDLK_F2: case SDLK_F3: case SDLK_F4: case SDLK_F5:
    case SDLK_F6: case SDLK_F7: case SDLK_F8: case SDLK_F9: case SDLK_F10:
        return 59 + static_cast<int>(sym - SDLK_F1);
    case SDLK_F11: return 133;
    case SDLK_F12: return 134;
    case SDLK_HOME: return 71;
    case SDLK_UP: return 72;
    case SDLK_PAGEUP: return 73;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_END: return 79;
    case SDLK_DOWN: return 80;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    default: break;
    }
    if (numlock) return 0;  // the keypad types digits then, as text
    switch (sym) {
    case SDLK_KP_7: return 71;
    case SDLK_KP_8: return 72;
    case SDLK_KP_9: return 73;
    case SDLK_KP_4: return 75;
    case SDLK_KP_6: return 77;
    case SDLK_KP_1: return 79;
    case SDLK_KP_2: return 80;
    case SDLK_KP_3: return 81;
    case SDLK_KP_0: return 82;
    case SDLK_KP_PERIOD: return 83;
    default: return 0;
    }
}

}  // namespace

WindowKey translate_key(SDL_Keycode sym, Uint16 mod) {
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    const bool alt = (mod & KMOD_ALT) != 0;
    if (sym >= SDLK_a && sym <= SDLK_z) {
        const int letter = static_cast<int>(sym - SDLK_a);
        if (alt) return {WindowKey::Extended, kLetterScan[letter]};
        // Ctrl+C breaks as it does in the terminal; other Ctrl+letters are 1..26.
        if (ctrl) return letter == 'c' - 'a' ? WindowKey{WindowKey::Break, 0}
                                             : WindowKey{WindowKey::Plain, letter + 1};
        return {};
    }
    switch (sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return {WindowKey::Plain, 13};
    case SDLK_BACKSPACE: return {WindowKey::Plain, 8};
    case SDLK_TAB: return {WindowKey::Plain, 9};
    case SDLK_ESCAPE: return {WindowKey::Plain, 27};
    default: break;
    }
    if (const int code = extended_code(sym, (mod & KMOD_NUM) != 0)) return {WindowKey::Extended, code};
    return {};
}

}  // namespace graph::detail
