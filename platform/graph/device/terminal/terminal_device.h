// The terminal device: a window driver's visual page shown on the
// controlling terminal, for machines without a display (over SSH, on a
// server) or when the settings ask for it.
#pragma once

#include "../device.h"

#include <memory>

namespace graph::detail {

// -2 from open() without a controlling terminal.
std::unique_ptr<Device> make_terminal_device();

// A window driver shows on the terminal: the settings say screen=terminal, or
// they do not say screen=window and there is no display but a terminal.
bool terminal_screen_wanted(const Settings& settings);

}  // namespace graph::detail
