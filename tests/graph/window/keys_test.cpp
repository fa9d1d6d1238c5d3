// Window key presses become the codes the terminal gives for the same keys.
#include "device/window_keys.h"

#include <gtest/gtest.h>

namespace graph::detail {
namespace {

TEST(WindowKeys, SameCodesAsTheTerminal) {
    using K = WindowKey;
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
    };
    for (auto c : cases) {
        const WindowKey k = translate_key(c.sym, c.mod);
        EXPECT_EQ(c.kind, k.kind) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        EXPECT_EQ(c.code, k.code) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

}  // namespace
}  // namespace graph::detail
