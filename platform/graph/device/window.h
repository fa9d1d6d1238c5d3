// The window device: whether it can open, and its hooks for the library's
// own tests and benchmarks.
#pragma once

namespace graph::detail {

// There is a desktop to open a window on (X11 or Wayland, or a video driver
// forced for SDL).
bool display_available();

// Opens a mode directly on a window device, bypassing driver files (like
// open_test_mode, which it starts from). Returns 0, or -2 without a display,
// in which case the mode stays open on the memory device.
int open_test_window(int width, int height, int colours, int pages = 1, int xasp = 10000,
                     int yasp = 10000);

}  // namespace graph::detail
