// The page's key events become the codes the terminal and the window give
// for the same keys.
#include "browser/page_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace graph::detail {
namespace {

// Folds a result into one string so the table needs one expected column. The "0 " prefix keeps an
// extended code apart from a plain one: ArrowUp gives "0 72", while "72" would be the letter H.
std::string codes(std::string_view key, int mods) {
    const PageKey k = translate_page_key(key, mods);
    switch (k.kind) {
    case PageKey::Plain: return std::to_string(k.code);
    case PageKey::Extended: return "0 " + std::to_string(k.code);
    case PageKey::Break: return "break";
    case PageKey::None: return "none";
    }
    // Reached just for a kind outside the four cases; it matches no expected text, so the test
    // fails.
    return "?";
}

TEST(PageKeyEvents, GiveThePcCodes) {
    struct Case {
        std::string_view key;
        int mods;
        std::string expected;
    };
    // The Ctrl rows expect a letter's place in the alphabet, 1 for a and 26 for Z even with Shift,
    // but break for c; with Alt, x and X share one extended code.
    const Case cases[] = {
        {"a", 0, "97"},
        {"A", kPageShift, "65"},
        {"Enter", 0, "13"},
        {"Escape", 0, "27"},
        {"Backspace", 0, "8"},
        {"Tab", 0, "9"},
        {"Tab", kPageShift, "0 15"},
        {"ArrowUp", 0, "0 72"},
        {"ArrowLeft", kPageCtrl, "0 115"},
        {"Home", 0, "0 71"},
        {"PageDown", 0, "0 81"},
        {"Delete", 0, "0 83"},
        {"F1", 0, "0 59"},
        {"F1", kPageShift, "0 84"},
        {"F10", kPageCtrl, "0 103"},
        {"F12", kPageAlt, "0 140"},
        {"x", kPageAlt, "0 45"},
        {"X", kPageAlt | kPageShift, "0 45"},
        {"c", kPageCtrl, "break"},
        {"a", kPageCtrl, "1"},
        {"Z", kPageCtrl | kPageShift, "26"},
        {"[", kPageCtrl, "27"},
        {"Enter", kPageCtrl, "10"},
        {"Backspace", kPageCtrl, "127"},
        {"Shift", kPageShift, "none"},
        {"\xC3\xA9", 0, "none"},  // outside ASCII
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, codes(c.key, c.mods)) << c.key << " mods " << c.mods;
}

}  // namespace
}  // namespace graph::detail
