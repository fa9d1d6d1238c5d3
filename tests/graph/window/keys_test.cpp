// Window key presses become the codes the terminal gives for the same keys.
#include "device/window_keys.h"

#include <gtest/gtest.h>

namespace graph::detail {
namespace {

// Each table row gives an SDL key and its modifiers to translate_key and states the kind and code
// expected back. Plain codes are single characters, Extended ones are the PC's second codes, Break
// stands for Ctrl+C, and None leaves the key to text input or ignores it. The function is called
// with nothing but the key and modifiers, so the rows are independent and their order does not
// matter.
TEST(WindowKeys, SameCodesAsTheTerminal) {
    using K = WindowKey;
    // F1 to F10 run from 59 to 68, but F11 and F12 jump to 133 and 134. Alt with a letter gives a
    // code by the key's place on the keyboard (Q 16, A 30, Z 44), while Ctrl gives its place in
    // the alphabet (A 1, Z 26). Keypad 8 is the Up key until Num Lock is on; then it is a digit
    // and must give None, or it would arrive twice, as a key and as text.
    struct { SDL_Keycode sym; Uint16 mod; K::Kind kind; int code; } cases[] = {
        {SDLK_RETURN, 0, K::Plain, 13},     {SDLK_KP_ENTER, 0, K::Plain, 13},
        {SDLK_BACKSPACE, 0, K::Plain, 8},   {SDLK_TAB, 0, K::Plain, 9},
        {SDLK_ESCAPE, 0, K::Plain, 27},
        {SDLK_F1, 0, K::Extended, 59},      {SDLK_F10, 0, K::Extended, 68},
        {SDLK_F11, 0, K::Extended, 133},    {SDLK_F12, 0, K::Extended, 134},
        {SDLK_HOME, 0, K::Extended, 71},    {SDLK_UP, 0, K::Extended, 72},
        {SDLK_PAGEUP, 0, K::Extended, 73},  {SDLK_LEFT, 0, K::Extended, 75},
        {SDLK_RIGHT, 0, K::Extended, 77},   {SDLK_END, 0, K::Extended, 79},
        {SDLK_DOWN, 0, K::Extended, 80},    {SDLK_PAGEDOWN, 0, K::Extended, 81},
        {SDLK_INSERT, 0, K::Extended, 82},  {SDLK_DELETE, 0, K::Extended, 83},
        {SDLK_KP_8, 0, K::Extended, 72},    {SDLK_KP_8, KMOD_NUM, K::None, 0},
        {SDLK_a, KMOD_LALT, K::Extended, 30}, {SDLK_q, KMOD_RALT, K::Extended, 16},
        {SDLK_z, KMOD_LALT, K::Extended, 44}, {SDLK_m, KMOD_LALT, K::Extended, 50},
        {SDLK_a, KMOD_LCTRL, K::Plain, 1},  {SDLK_z, KMOD_RCTRL, K::Plain, 26},
        {SDLK_c, KMOD_LCTRL, K::Break, 0},
        {SDLK_a, 0, K::None, 0},            {SDLK_a, KMOD_SHIFT, K::None, 0},  // text input
        {SDLK_LSHIFT, KMOD_LSHIFT, K::None, 0},
        {SDLK_TAB, KMOD_SHIFT, K::Extended, 15},
    };
    for (auto c : cases) {
        const WindowKey k = translate_key(c.sym, c.mod);
        EXPECT_EQ(c.kind, k.kind) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        EXPECT_EQ(c.code, k.code) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

TEST(WindowKeys, ModifiersGiveThePcExtendedCodes) {
    using K = WindowKey;
    // These are the left-hand keys; some rows use the right-hand ones to check that both sides
    // count.
    constexpr Uint16 kShift = KMOD_LSHIFT, kCtrl = KMOD_LCTRL, kAlt = KMOD_LALT;
    // The function keys lie in blocks of ten: F1 is 84 with Shift, 94 with Ctrl and 104 with Alt.
    // So F2 with Ctrl and Alt must be 105, and with Ctrl and Shift 95. F11 and F12 go in pairs
    // from 135, 137 and 139. Alt adds 80 to a cursor key's plain code, as in Up 72 to 152, but
    // Ctrl follows no such step. In the top row 0 comes after 9, so Alt+1 is 120 and Alt+0 is 129.
    struct { SDL_Keycode sym; Uint16 mod; K::Kind kind; int code; } cases[] = {
        // F1..F10 with Shift, Ctrl and Alt; when several are held Alt wins,
        // then Ctrl.
        {SDLK_F1, kShift, K::Extended, 84},   {SDLK_F3, KMOD_RSHIFT, K::Extended, 86},
        {SDLK_F10, kShift, K::Extended, 93},  {SDLK_F1, kCtrl, K::Extended, 94},
        {SDLK_F10, KMOD_RCTRL, K::Extended, 103}, {SDLK_F1, kAlt, K::Extended, 104},
        {SDLK_F10, kAlt, K::Extended, 113},   {SDLK_F2, kCtrl | kAlt, K::Extended, 105},
        {SDLK_F2, kCtrl | kShift, K::Extended, 95},
        // F11 and F12.
        {SDLK_F11, kShift, K::Extended, 135}, {SDLK_F12, kShift, K::Extended, 136},
        {SDLK_F11, kCtrl, K::Extended, 137},  {SDLK_F12, kCtrl, K::Extended, 138},
        {SDLK_F11, kAlt, K::Extended, 139},   {SDLK_F12, kAlt, K::Extended, 140},
        // Cursor and page keys: Ctrl and Alt have codes, Shift keeps them plain.
        {SDLK_LEFT, kCtrl, K::Extended, 115}, {SDLK_RIGHT, kCtrl, K::Extended, 116},
        {SDLK_END, kCtrl, K::Extended, 117},  {SDLK_PAGEDOWN, kCtrl, K::Extended, 118},
        {SDLK_HOME, kCtrl, K::Extended, 119}, {SDLK_PAGEUP, kCtrl, K::Extended, 132},
        {SDLK_UP, kCtrl, K::Extended, 141},   {SDLK_DOWN, kCtrl, K::Extended, 145},
        {SDLK_INSERT, kCtrl, K::Extended, 146}, {SDLK_DELETE, kCtrl, K::Extended, 147},
        {SDLK_UP, kAlt, K::Extended, 152},    {SDLK_PAGEDOWN, kAlt, K::Extended, 161},
        {SDLK_UP, kShift, K::Extended, 72},   {SDLK_KP_4, kCtrl, K::Extended, 115},
        {SDLK_TAB, kCtrl, K::Extended, 148},  {SDLK_TAB, kAlt, K::Extended, 165},
        // Alt with the top row, punctuation, Backspace, Enter and Esc.
        {SDLK_1, kAlt, K::Extended, 120},     {SDLK_0, kAlt, K::Extended, 129},
        {SDLK_MINUS, kAlt, K::Extended, 130}, {SDLK_EQUALS, kAlt, K::Extended, 131},
        {SDLK_1, kAlt | kShift, K::Extended, 120},
        {SDLK_LEFTBRACKET, kAlt, K::Extended, 26}, {SDLK_RIGHTBRACKET, kAlt, K::Extended, 27},
        {SDLK_SEMICOLON, kAlt, K::Extended, 39}, {SDLK_SLASH, kAlt, K::Extended, 53},
        {SDLK_BACKSPACE, kAlt, K::Extended, 14}, {SDLK_RETURN, kAlt, K::Extended, 28},
        {SDLK_ESCAPE, kAlt, K::Extended, 1},
        {SDLK_SPACE, kAlt, K::None, 0},  // a blank, as text
        // Ctrl with the keys whose control codes the terminal sends too.
        {SDLK_LEFTBRACKET, kCtrl, K::Plain, 27}, {SDLK_BACKSLASH, kCtrl, K::Plain, 28},
        {SDLK_RIGHTBRACKET, kCtrl, K::Plain, 29}, {SDLK_6, kCtrl, K::Plain, 30},
        {SDLK_MINUS, kCtrl, K::Plain, 31},    {SDLK_2, kCtrl, K::Extended, 3},
        {SDLK_RETURN, kCtrl, K::Plain, 10},   {SDLK_BACKSPACE, kCtrl, K::Plain, 127},
    };
    for (auto c : cases) {
        const WindowKey k = translate_key(c.sym, c.mod);
        // The kind matters as much as the number: a Plain 27 is Ctrl+[, an Extended 27 is Alt+].
        EXPECT_EQ(c.kind, k.kind) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        EXPECT_EQ(c.code, k.code) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

}  // namespace
}  // namespace graph::detail
