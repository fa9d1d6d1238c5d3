// What the per-call benchmarks share: the screen a classic program opens
// through graphics.h, the places its small figures go to, and the plain
// page the references draw on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace callbench {

// The mode of both screens: 640 x 480 in 16 colours.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kColours = 16;

enum class Screen { Memory, Window };

// Opens the mode on `screen` through graphics.h and its driver files, as a
// classic program does, unless that screen is open already (a window comes
// up once for all the benchmarks that need it). False, with the reason in
// `why`, when it cannot be opened.
bool use_screen(Screen screen, std::string& why);

// Calls a benchmark makes in one iteration of its figures.
constexpr int kBatch = 1024;

struct Place { int x, y; };
// kBatch top-left corners for a figure of `side` x `side` pixels, inside
// the mode, from a fixed seed: a benchmark and its reference share them.
const std::vector<Place>& figure_places(int side);

// kBatch lines of 8 pixels inside the mode, in every direction, from a
// fixed seed.
struct Segment { int x1, y1, x2, y2; };
const std::vector<Segment>& short_lines();

// What the references of the circle and the character draw, read back
// from the memory screen: the pixels of the library's circle of radius 4
// around (0, 0), and the rows of the 8 x 8 font's "A" (bit 7 leftmost).
// The first call opens the memory screen; main makes it before any
// benchmark runs, so no window has to close for it.
const std::vector<Place>& circle4_pixels();
const std::vector<std::uint8_t>& glyph_a_rows();

// A page of the mode's size for the references, zeroed, on a boundary of
// the system's pages as the library's own pages are.
std::uint8_t* plain_page();

// A descriptor of the controlling terminal, or -1 without one.
int terminal_fd();

}  // namespace callbench
