#include "page_keys.h"

#include "pc_keys.h"

#include <optional>

namespace graph::detail {
namespace {

using console::pc::Key;

struct Named {
    std::string_view name;
    Key key;
};
// The page names the keypad's keys with Num Lock off by what they do, so
// they need no table of their own.
constexpr Named kNamed[] = {
    {"F1", Key::F1},   {"F2", Key::F2},     {"F3", Key::F3},         {"F4", Key::F4},
    {"F5", Key::F5},   {"F6", Key::F6},     {"F7", Key::F7},         {"F8", Key::F8},
    {"F9", Key::F9},   {"F10", Key::F10},   {"F11", Key::F11},       {"F12", Key::F12},
    {"Home", Key::Home}, {"ArrowUp", Key::Up}, {"PageUp", Key::PgUp}, {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right}, {"End", Key::End}, {"ArrowDown", Key::Down}, {"PageDown", Key::PgDn},
    {"Insert", Key::Insert}, {"Delete", Key::Delete}, {"Tab", Key::Tab},
};

std::optional<Key> named_key(std::string_view key) {
    for (const Named& n : kNamed)
        if (n.name == key) return n.key;
    return std::nullopt;
}

// The code a key of the main block types by itself: Enter, Backspace, Esc
// or one ASCII character; -1 for none.
int typed_code(std::string_view key) {
    if (key == "Enter") return 13;
    if (key == "Backspace") return 8;
    if (key == "Escape") return 27;
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) < 128) return static_cast<unsigned char>(key[0]);
    return -1;
}

// Ctrl with a key of the main block other than a letter, as the PC gives it.
PageKey ctrl_key(int c) {
    switch (c) {
    case '[': case '\\': case ']': return {PageKey::Plain, c & 0x1F};  // 27, 28, 29
    case '6': case '^': return {PageKey::Plain, 30};
    case '-': case '_': return {PageKey::Plain, 31};
    case '2': case '@': return {PageKey::Extended, 3};
    case 13: return {PageKey::Plain, 10};
    case 8: return {PageKey::Plain, 127};
    default: return {};
    }
}

}  // namespace

PageKey translate_page_key(std::string_view key, int mods) {
    const console::pc::Mods m{.shift = (mods & kPageShift) != 0,
                              .ctrl = (mods & kPageCtrl) != 0,
                              .alt = (mods & kPageAlt) != 0};
    if (const std::optional<Key> named = named_key(key)) {
        if (const int code = console::pc::extended_code(*named, m)) return {PageKey::Extended, code};
        return {PageKey::Plain, 9};  // Tab alone
    }
    const int c = typed_code(key);
    if (c < 0) return {};
    if (m.alt) {
        if (const int code = console::pc::alt_code(c)) return {PageKey::Extended, code};
        return {};
    }
    if (m.ctrl) {
        const int lower = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
        if (lower >= 'a' && lower <= 'z')
            // Ctrl+C breaks as it does in the terminal; other Ctrl+letters are 1..26.
            return lower == 'c' ? PageKey{PageKey::Break, 0} : PageKey{PageKey::Plain, lower - 'a' + 1};
        return ctrl_key(c);
    }
    return {PageKey::Plain, c};
}

}  // namespace graph::detail
