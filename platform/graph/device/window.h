// What the window device offers the rest of the library besides being a
// Device (make_window_device in device.h).
#pragma once

namespace graph::detail {

// A desktop to open a window on is there (a display named in the
// environment, or a video driver forced for SDL).
bool display_available();

// Whether the window device shows several windows at once, each a window
// of its own on the desktop (else it shows one, the first).
bool windows_side_by_side();

// The desktop's size where there is no display to ask.
inline constexpr int kDesktopWidth = 1920, kDesktopHeight = 1080;
// The desktop's size: the display's screen, or the fixed size above.
void desktop_size(int& width, int& height);

// Lets an open window (or the terminal device) hand over its keys and mouse
// events now, and the mouse items of keys= whose pause is over join, for
// callers that poll without the console (console::gather_input).
void pump_window();

}  // namespace graph::detail
