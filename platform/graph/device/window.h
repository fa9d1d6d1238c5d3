// What the window device offers the rest of the library, and its hooks for
// the library's own tests and benchmarks.
#pragma once

namespace graph::detail {

// A desktop to open a window on is there (a display named in the
// environment, or a video driver forced for SDL).
bool display_available();

// Lets an open window hand over its keys and mouse events now (a no-op
// without one), for callers that poll without the console.
void pump_window();

// Opens a mode directly on a window device, bypassing driver files (like
// open_test_mode, which it starts from). Returns 0, or -2 without a display,
// in which case the mode stays open on the memory device.
int open_test_window(int width, int height, int colours, int pages = 1, int xasp = 10000,
                     int yasp = 10000);

}  // namespace graph::detail
