// Golden images for tests: the active page as a person would see it,
// compared with a PNG committed under tests/golden/.
//
//     EXPECT_TRUE(golden::matches_page("raster/shapes"));
//
// compares the active page, turned into colours through the palette and the
// DAC, with tests/golden/raster/shapes.png. On a mismatch it writes
// <build dir>/golden/raster/shapes.actual.png and .diff.png (differing pixels
// red, the rest a dimmed copy of the expected image) and says so in the
// failure message. With UPDATE_GOLDEN=1 in the environment it writes the
// committed image instead and passes; review and commit the new PNG.
// Keep golden pages small (320 x 200 or so).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace golden {

// An RGB image, 3 bytes a pixel, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

// The active page in the colours a device shows it in.
Image active_page();

// Writes an image as PNG (via a temporary name, so it is whole or absent).
bool write_png(const std::string& path, const Image& image);
// Reads a PNG as RGB; false when it cannot.
bool read_png(const std::string& path, Image& image);

// The comparison described above; `name` is relative to tests/golden/,
// without ".png".
::testing::AssertionResult matches_page(const std::string& name);
// The same comparison for a PNG file a program wrote.
::testing::AssertionResult matches_file(const std::string& name, const std::string& png);
// The same comparison for any image.
::testing::AssertionResult matches_image(const std::string& name, const Image& actual);

}  // namespace golden
