// The entry layer's part of the built-in adapters (adapters/adapters.h):
// starting one on a context.
#pragma once

#include "../state/context.h"

namespace graph::detail {

// initgraph found no installed driver for `driver` (0 is DETECT): starts a
// built-in adapter instead. Returns 0 with number and mode set, -2 when
// there is no such adapter or the program does not allow them
// (usebuiltinadapters), -10 for a mode the adapter lacks, or what opening
// the device gave.
int start_builtin_adapter(Context& ctx, int driver, int& mode, int& number);

// initwindow: starts `mode` (a true-colour mode of the program's size) as
// the only mode of a driver of its own, on the device the built-in
// adapters' settings pick, and queues their keys. Returns 0 or what
// opening the device gave, or -2 when the program does not allow them.
// With `shown_elsewhere` (another window is on the screen already), a
// window the settings put on the screen is kept on the memory device
// instead where the screen shows one window (the terminal, the page) or
// where it cannot open there, and the library says so once.
int start_window_mode(Context& ctx, ModeDesc mode, bool shown_elsewhere = false);
// The name getdrivername gives for it.
inline constexpr const char* kWindowDriverName = "WINDOW";

// Queues the keys of the environment's keys= item now, if they are not yet:
// a classic program may read keys before it starts graphics (a text menu
// first), and its keys must be there for it then.
void queue_environment_keys();

// The environment's settings ask for the BIOS calls and ports that nobody
// answers to be named on standard error (bios=report).
bool environment_reports_calls();

}  // namespace graph::detail
