// The settings in force for a run, as the settings text and the
// environment's set them; the devices and the library read them.
#pragma once

#include <string>

namespace graph::detail {

// Items of the settings text; they stay in force for the rest of the run.
struct Settings {
    std::string trace_file;
    int zoom = 0;
    bool fullscreen = false;
    std::string printer_dir = "printout";
    bool screen_ink = false;  // print the screen's colours, not ink on paper
    // A PNG file that gets the visual page whenever the device closes, so
    // the last frame is there after closegraph (built-in adapters only).
    std::string last_frame;
    std::string screen;  // window drivers: "window", "terminal", or empty (the terminal without a display)
    std::string term;    // terminal protocol: "sixel", "kitty", "iterm", "symbols", or empty (detected)
};

// The environment variable that holds the settings of the built-in adapters.
inline constexpr const char* kSettingsVariable = "DOSGRAPH_SETTINGS";

}  // namespace graph::detail
