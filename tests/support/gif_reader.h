// An animated GIF read back whole, and the screen a player shows after each
// of its frames, for the tests of the recording.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace giftest {

using Rgb = std::array<std::uint8_t, 3>;

struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<Rgb> local;             // its own colour table; empty: the global one
    int delay = -1;                     // hundredths of a second; -1: no control block
    int disposal = -1;
    std::vector<std::uint8_t> pixels;   // width * height indices
};

struct Gif {
    std::string error;        // empty when the file decoded
    std::string signature;    // "GIF89a"
    int width = 0, height = 0;
    std::vector<Rgb> global;
    int loop_count = -1;      // from the NETSCAPE2.0 extension; 0 is for ever, -1 none
    std::vector<Frame> frames;
    bool ends_with_trailer = false;
};

Gif read_gif(const std::string& path);

// The screen after each frame as 0xRRGGBB, row by row, each frame left in
// place. Pixels no frame has covered yet are kUncovered; an index past its
// table is kBadIndex.
constexpr std::uint32_t kUncovered = 0xFF000000u;
constexpr std::uint32_t kBadIndex = 0xFE000000u;
std::vector<std::vector<std::uint32_t>> screens(const Gif& gif);

// Total delay in hundredths.
int total_delay(const Gif& gif);

}  // namespace giftest
