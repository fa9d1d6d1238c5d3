// Frames in what was sent to a terminal: the image sequences of each
// protocol cut out and decoded, and the test scene as the memory device has
// it, scaled the way a frame is, to compare them with.
#pragma once

#include "golden.h"

#include <string>
#include <vector>

namespace frames {

// Every sixel image, "ESC P ... q" up to its "ESC \", in the order sent.
std::vector<std::string> sixel_images(const std::string& terminal);
// A sixel image decoded by sixel2png; false (and `error` says why) when it
// cannot be.
bool decode_sixel(const std::string& image, golden::Image& out, std::string& error);

// A kitty graphics protocol image: its size in pixels and cells as its
// first command gives them, and its pixels from the chunks that follow.
struct KittyImage {
    std::string keys;  // of the first command, "a=T,...,m=1"
    int width = 0, height = 0, cols = 0, rows = 0;
    std::string rgba;  // decoded from base64
};
std::vector<KittyImage> kitty_images(const std::string& terminal);
// Its pixels as RGB.
golden::Image rgb_of(const KittyImage& image);

// The test scene in WIN16's 640 x 480 mode, drawn on the memory device,
// through its colours, scaled to width x height taking for each pixel the
// source pixel under its centre.
golden::Image expected_scene(int width, int height);

// The largest difference of one colour component between two images of the
// same size; -1 when their sizes differ.
int max_difference(const golden::Image& a, const golden::Image& b);

}  // namespace frames
