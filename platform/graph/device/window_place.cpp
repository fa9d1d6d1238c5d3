#include "window_place.h"

#include "window_x11.h"

#include <algorithm>

namespace graph::detail {
namespace {

// No window side grows beyond this, whatever the desktop.
constexpr int kMaxWindowSide = 8192;
// Room left for the window's frame where the desktop does not tell.
constexpr int kFrameAllowance = 48;

int display_of(SDL_Window* window) { return std::max(SDL_GetWindowDisplayIndex(window), 0); }

// What the desktop leaves for the picture: its usable part less the frame.
Size room_for(SDL_Window* window) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display_of(window), &usable) != 0) return {kMaxWindowSide, kMaxWindowSide};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
        top = kFrameAllowance;
        left = right = bottom = kFrameAllowance / 8;
    }
    return {std::min(usable.w - left - right, kMaxWindowSide), std::min(usable.h - top - bottom, kMaxWindowSide)};
}

}  // namespace

std::string size_window(SDL_Window* window, const WindowShape& s) {
    const Size room = room_for(window);
    const ZoomChoice z = choose_zoom(s.option_zoom, s.settings_zoom, s.width, s.height, s.xasp, s.yasp, room);
    const Size d = display_size(s.width, s.height, s.xasp, s.yasp, z.zoom);
    SDL_SetWindowSize(window, d.w, d.h);
    if (!s.placed) SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (!z.clamped) return {};
    return "Zoom " + std::to_string(z.asked) + " does not fit the desktop (" + std::to_string(room.w) + " x " +
           std::to_string(room.h) + "): zoom " + std::to_string(z.zoom) + " is used";
}

void make_fullscreen(SDL_Window* window, bool on) {
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // SDL asks the window manager; without one nobody would make the
    // window cover the screen, and the picture would be cut to the window.
    SDL_Rect screen{0, 0, 0, 0};
    if (on && !x11::window_manager_running(window) && SDL_GetDisplayBounds(display_of(window), &screen) == 0)
        x11::place(window, screen);
}

}  // namespace graph::detail
