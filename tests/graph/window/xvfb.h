// A private X server for the window tests: started on a free display number,
// its screen readable as pixels, stopped at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wintest {

struct Screen {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB
    std::uint32_t at(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

struct WindowGeometry {
    bool found = false;
    int x = 0, y = 0, width = 0, height = 0;
};

class Xvfb {
public:
    // Starts the server and points DISPLAY at it; false when there is no
    // Xvfb or it does not come up.
    bool start();
    ~Xvfb();

    // The server's whole screen as it stands.
    Screen screen() const;

private:
    int pid_ = -1;
    std::string dir_;
    std::string old_display_;
    bool had_display_ = false;
};

// Whether a program can be found on PATH.
bool have_program(const std::string& name);

// Runs a program with arguments (no shell) and returns what it printed;
// `ok` tells whether it exited with 0.
std::string run(const std::vector<std::string>& argv, bool* ok = nullptr);

// The first mapped window whose title contains `title`, found with xdotool.
WindowGeometry find_window(const std::string& title);

}  // namespace wintest
