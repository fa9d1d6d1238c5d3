/*
 * Turns SDL key events into PC key codes, for presses and for releases. A press is tried in a
 * fixed order: keys with extended codes, then Alt combinations, then Ctrl combinations, and last
 * the few plain keys that bring no text; what is left comes back as None. A release looks in the
 * same table of named keys but ends in a scan code. No state is kept between events.
 */
#include "window_keys.h"

#include "pc_keys.h"

#include <optional>

namespace graph::detail {

namespace {

using console::pc::Key;

// The key of the PC's extended set that a key event names.
std::optional<Key> named_key(SDL_Keycode sym, bool numlock) {
    switch (sym) {
    case SDLK_F1: case SDLK_F2: case SDLK_F3: case SDLK_F4: case SDLK_F5:
    case SDLK_F6: case SDLK_F7: case SDLK_F8: case SDLK_F9: case SDLK_F10:
        // Counts on Key::F1 to Key::F10 being consecutive, as SDL's codes are: F3 is two past
        // SDLK_F1, so two past Key::F1.
        return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(sym - SDLK_F1));
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_HOME: return Key::Home;
    case SDLK_UP: return Key::Up;
    case SDLK_PAGEUP: return Key::PgUp;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_END: return Key::End;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PAGEDOWN: return Key::PgDn;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    default: break;
    }
    if (numlock) return std::nullopt;  // the keypad types digits then, as text
    switch (sym) {
    case SDLK_KP_7: return Key::Home;
    case SDLK_KP_8: return Key::Up;
    case SDLK_KP_9: return Key::PgUp;
    case SDLK_KP_4: return Key::Left;
    case SDLK_KP_6: return Key::Right;
    case SDLK_KP_1: return Key::End;
    case SDLK_KP_2: return Key::Down;
    case SDLK_KP_3: return Key::PgDn;
    case SDLK_KP_0: return Key::Insert;
    case SDLK_KP_PERIOD: return Key::Delete;
    default: return std::nullopt;
    }
}

// Ctrl with a key of the main block other than a letter, as the PC gives
// it (the terminal sends the same control bytes).
WindowKey ctrl_key(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_LEFTBRACKET: case SDLK_BACKSLASH: case SDLK_RIGHTBRACKET:
        // Ctrl keeps the low five bits of the character: [ is 0x5B, which leaves 0x1B.
        return {WindowKey::Plain, static_cast<int>(sym) & 0x1F};  // 27, 28, 29
    case SDLK_6: return {WindowKey::Plain, 30};
    case SDLK_MINUS: return {WindowKey::Plain, 31};
    case SDLK_2: return {WindowKey::Extended, 3};
    case SDLK_RETURN: return {WindowKey::Plain, 10};
    case SDLK_BACKSPACE: return {WindowKey::Plain, 127};
    default: return {};
    }
}

}  // namespace

WindowKey translate_key(SDL_Keycode sym, Uint16 mod) {
    const console::pc::Mods mods{.shift = (mod & KMOD_SHIFT) != 0,
                                 .ctrl = (mod & KMOD_CTRL) != 0,
                                 .alt = (mod & KMOD_ALT) != 0};
    if (const std::optional<Key> key = named_key(sym, (mod & KMOD_NUM) != 0)) {
        // Tab is in the table but has no extended code without modifiers, so a 0 here leads to the
        // plain code below.
        if (const int code = console::pc::extended_code(*key, mods)) return {WindowKey::Extended, code};
        return {WindowKey::Plain, 9};  // Tab alone
    }
    // The keypad's Enter types what Enter does.
    const SDL_Keycode typed = sym == SDLK_KP_ENTER ? SDLK_RETURN : sym;
    if (mods.alt) {
        // SDL sets a high bit in the codes of keys without a character, so the range test keeps
        // those out of the lookup. With Ctrl held as well, Alt decides.
        if (typed > 0 && typed < 128)
            if (const int code = console::pc::alt_code(static_cast<int>(typed))) return {WindowKey::Extended, code};
        return {};
    }
    if (mods.ctrl) {
        if (sym >= SDLK_a && sym <= SDLK_z) {
            // Ctrl+C breaks as it does in the terminal; other Ctrl+letters are 1..26.
            const int letter = static_cast<int>(sym - SDLK_a);
            return letter == 'c' - 'a' ? WindowKey{WindowKey::Break, 0} : WindowKey{WindowKey::Plain, letter + 1};
        }
        // Without a match the plain keys below still get their turn, so Ctrl+Escape gives 27.
        if (const WindowKey k = ctrl_key(typed); k.kind != WindowKey::None) return k;
    }
    switch (typed) {
    case SDLK_RETURN: return {WindowKey::Plain, 13};
    case SDLK_BACKSPACE: return {WindowKey::Plain, 8};
    case SDLK_ESCAPE: return {WindowKey::Plain, 27};
    default: return {};
    }
}

int released_scan_code(SDL_Keycode sym) {
    if (sym == SDLK_TAB) return console::pc::scan_code('\t');
    // Num Lock counts as off here, so keypad 7 gives Home's scan code whatever the lock's state.
    // Tab is handled before this because its extended code without modifiers is 0.
    if (const std::optional<Key> key = named_key(sym, false))
        return console::pc::extended_scan_code(console::pc::extended_code(*key, {}));
    if (sym == SDLK_KP_ENTER) sym = SDLK_RETURN;
    return sym > 0 && sym < 128 ? console::pc::scan_code(static_cast<int>(sym)) : 0;
}

}  // namespace graph::detail
