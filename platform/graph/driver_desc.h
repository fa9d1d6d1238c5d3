// A driver file once checked: which device serves it and its modes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace graph::detail {

enum class DeviceKind : std::uint8_t { Window, Printer, Memory };

inline constexpr int kWindowCentred = -1000000;
inline constexpr int kWindowFullScreen = -3;  // initwindow's left and top for a full screen

// One mode of a driver description.
struct ModeDesc {
    std::string name;
    int width = 0, height = 0;
    int colours = 0;  // 2, 4, 16 or 256 (16 for true colour: its classic numbers)
    bool true_colour = false;  // 32-bit pixels (initwindow's modes)
    int pages = 1;
    int xasp = 10000, yasp = 10000;
    int xdpi = 0, ydpi = 0;  // dots per inch across and down; 0 when not known
    bool title = false;  // the title mode: shows nothing, outtext takes settings
    // DAC registers 0.. as this mode sets them up, over its colour model's
    // own (the built-in adapters' fixed palettes); empty for driver files.
    std::vector<std::array<std::uint8_t, 3>> start_colours;
    // initwindow's window: its title (empty: the driver's name and the
    // mode's), its place (kWindowCentred when not given; kWindowFullScreen
    // for -3, -3) and whether closing it ends the program.
    std::string window_title;
    int left = kWindowCentred, top = kWindowCentred;
    bool close_ends_program = false;
    // Its one page is the machine's video memory at segment 0xA000 (the
    // built-in 320 x 200 mode of 256 colours), when the program has it.
    bool video_memory = false;
};

// A checked driver file.
struct DriverDesc {
    DeviceKind device = DeviceKind::Memory;
    std::string header_text;  // bytes 4 .. first 0x1A
    bool has_title = false;
    std::vector<ModeDesc> modes;  // mode 0 is the title mode when has_title
};

}  // namespace graph::detail
