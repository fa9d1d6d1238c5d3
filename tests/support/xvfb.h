// A private X server for the window tests: started on a free display number,
// its screen read as pixels in one request (never half of one update),
// stopped at the end or killed in the middle of a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wintest {

struct Screen {
    int x = 0, y = 0;  // where the part read starts on the screen
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB
    // A pixel by its screen coordinates.
    std::uint32_t at(int sx, int sy) const {
        return rgb[static_cast<std::size_t>(sy - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx - x)];
    }
};

struct WindowGeometry {
    bool found = false;
    int x = 0, y = 0, width = 0, height = 0;
};

class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    // Starts the server and points DISPLAY at it; false when there is no
    // Xvfb or it does not come up.
    bool start();
    ~Xvfb();

    // The server's whole screen, or a part of it, as it stands. Empty once
    // the server is gone.
    Screen screen() const;
    Screen screen(int x, int y, int width, int height) const;

    // Ends the server at once, as when a session ends under a program.
    void kill();

private:
    void disconnect() const;

    int pid_ = -1;
    std::string old_display_;
    bool had_display_ = false;
    std::string display_;
    mutable void* connection_ = nullptr;  // the X library's Display
};

// Whether a program can be found on PATH.
bool have_program(const std::string& name);

// Runs a program with arguments (no shell) and returns what it printed;
// `ok` tells whether it exited with 0.
std::string run(const std::vector<std::string>& argv, bool* ok = nullptr);

// The first mapped window whose title contains `title`, found with xdotool.
WindowGeometry find_window(const std::string& title);
// Its window id for xdotool, or empty.
std::string window_id(const std::string& title);

}  // namespace wintest
