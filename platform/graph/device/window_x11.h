// What the window needs from X itself, below SDL: to hear that the
// connection to the X server broke instead of being ended by the X library,
// and to place a fullscreen window where no window manager does it.
// Every function is a no-op (false) for a window that is not on X.
#pragma once

#include <SDL.h>

namespace graph::detail::x11 {

// From now on a broken connection of `window`'s display calls lost(data)
// on the thread that found it, and the X library then returns from its calls
// instead of ending the program (the display is unusable after that). The
// X library's own message about it is not printed.
// The display has one such handler: each call replaces the one before, so
// callers with several windows on it share what `lost` does.
bool on_connection_lost(SDL_Window* window, void (*lost)(void* data), void* data);

// Whether a window manager looks after the window's screen.
bool window_manager_running(SDL_Window* window);

// Moves and sizes the window itself, as a window manager would have.
void place(SDL_Window* window, const SDL_Rect& where);

// The size of the default screen of the display the environment names;
// false when there is none to ask.
bool desktop_size(int& width, int& height);

}  // namespace graph::detail::x11
