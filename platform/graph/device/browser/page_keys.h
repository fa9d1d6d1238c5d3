// Key events of the page as the PC key codes the terminal and the window
// give: the same table (console/pc_keys.h) decides the extended codes.
#pragma once

#include <string_view>

namespace graph::detail {

struct PageKey {
    enum Kind { None, Plain, Extended, Break } kind = None;
    int code = 0;  // the plain code, or the extended key's second code
};

// The modifiers of a key event, as the page sends them in one number.
enum PageMods : int { kPageShift = 1, kPageCtrl = 2, kPageAlt = 4 };

// A key press: `key` is the event's key value ("ArrowUp", "F5", "Enter",
// "a", ...), `mods` the PageMods held. A character key gives its character
// (below 128), or its code with Ctrl or Alt; None for keys with no PC code
// (a modifier alone, say, or a character outside ASCII).
PageKey translate_page_key(std::string_view key, int mods);

}  // namespace graph::detail
