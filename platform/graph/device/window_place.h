// Where the window goes on the desktop: its size at a zoom factor that
// fits, centred or where the program put it, and fullscreen with or without a window manager. On the
// presenter's thread, like everything SDL does with video.
#pragma once

#include "present.h"

#include <SDL.h>

#include <string>

namespace graph::detail {

// A mode's geometry and the factors asked for it.
struct WindowShape {
    int width = 0, height = 0, xasp = 10000, yasp = 10000;
    int option_zoom = 0, settings_zoom = 0;
    bool placed = false;  // the program chose the window's place: it stays there
};

// Sizes `window` for the shape, and centres it unless it is placed. Returns the line to say when a
// factor asked for does not fit the desktop, else an empty one.
std::string size_window(SDL_Window* window, const WindowShape& shape);

// Makes `window` cover its screen, or ends that (the caller sizes it again).
void make_fullscreen(SDL_Window* window, bool on);

}  // namespace graph::detail
