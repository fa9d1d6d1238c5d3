// Hooks for the library's own tests and benchmarks: modes opened straight
// on a device, bypassing driver files.
#pragma once

#include "device/device.h"
#include "../driver_desc.h"

namespace graph::detail {

// Opens a mode on the memory device, as driver "TEST" with one mode.
void open_test_mode(int width, int height, int colours, int pages = 1, int xasp = 10000, int yasp = 10000);

// Opens a true-colour mode (32-bit pixels, as initwindow's) on the memory
// device, as driver "TEST".
void open_test_true_colour(int width, int height, int pages = 2);

// Opens the title mode of a driver served by `device` (on the memory
// device, as every title mode), so that outtext takes settings texts.
void open_test_title_mode(DeviceKind device);

// Opens a test mode on a window device instead (driver "TESTWIN"). Returns
// 0, or -2 without a display, in which case the mode stays open on the
// memory device.
// With `true_colour`, the mode has 32-bit pixels (colours is then 16).
int open_test_window(int width, int height, int colours, int pages = 1, int xasp = 10000, int yasp = 10000,
                     bool true_colour = false);

// With `on`, the test modes opened from now on draw their page 0 in the
// video memory that set_video_memory gave (as the built-in mode 0x13 does).
void test_modes_on_video_memory(bool on);

// With `on`, the raster's row loops take their portable form even where
// the processor has wider ones, so tests cover both.
void use_portable_rows(bool on);

// The frame the memory device of the current context was last handed (the
// visual page and its colours), or null when another device is open.
const Frame* memory_frame();

}  // namespace graph::detail
