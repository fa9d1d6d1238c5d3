/*
 * Captures the active graphics page or a PNG file as packed 8-bit RGB and compares it with a
 * stored golden PNG. Both page and file checks end in matches_image, which returns a gtest result
 * rather than asserting itself. With UPDATE_GOLDEN=1 in the environment that same call overwrites
 * the golden image instead of comparing. A failed comparison leaves the actual image, and for
 * equal sizes a diff image, under GOLDEN_OUTPUT_DIR.
 */
#include "golden.h"

#include "state/context.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace golden {

Image active_page() {
    const graph::detail::Context& ctx = graph::detail::context();
    Image img;
    // With no mode open the image stays empty, which matches_page reports as a failure instead of
    // comparing nothing.
    if (!ctx.open_mode.is_open()) return img;
    const graph::detail::Frame frame = ctx.frame(ctx.pages.active());
    img.width = frame.width;
    img.height = frame.height;
    img.rgb.resize(static_cast<std::size_t>(img.width) * img.height * 3);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + x;
            // Source rows are stride entries apart while the output is packed by width, hence two
            // different offsets. A frame without pixels reads as colour 0 throughout, still looked
            // up in the palette.
            const int v = frame.pixels ? frame.pixels[static_cast<std::size_t>(y) * frame.stride + x] : 0;
            const graph::detail::Rgb& c = (*frame.rgb)[static_cast<std::size_t>(v)];
            std::copy(c.begin(), c.end(), img.rgb.begin() + static_cast<std::ptrdiff_t>(i * 3));
        }
    return img;
}

bool write_png(const std::string& path, const Image& image) {
    std::error_code ec;
    // The error code is dropped here: if the folder is missing, the write below fails and returns
    // false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Writing beside the target and renaming at the end means a failed write never leaves a
    // truncated PNG under the real name.
    const std::string tmp = path + ".tmp";
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, tmp.c_str(), 0, image.rgb.data(), 0, nullptr)) {
        std::remove(tmp.c_str());
        return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool read_png(const std::string& path, Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // The format must be set between the two read calls: PNG_IMAGE_SIZE depends on it, and libpng
    // converts whatever the file holds to 3 bytes per pixel.
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    return true;
}

::testing::AssertionResult matches_page(const std::string& name) {
    const Image actual = active_page();
    if (actual.rgb.empty()) return ::testing::AssertionFailure() << "no active page to compare";
    return matches_image(name, actual);
}

::testing::AssertionResult matches_file(const std::string& name, const std::string& png) {
    Image actual;
    if (!read_png(png, actual)) return ::testing::AssertionFailure() << "cannot read " << png << " as PNG";
    return matches_image(name, actual);
}

::testing::AssertionResult matches_image(const std::string& name, const Image& actual) {
    if (actual.rgb.empty()) return ::testing::AssertionFailure() << "no image to compare";
    const std::string expected_path = std::string(GOLDEN_SOURCE_DIR) + name + ".png";
    const char* update = std::getenv("UPDATE_GOLDEN");
    // Only the exact value "1" updates; unset or anything else compares.
    if (update && std::strcmp(update, "1") == 0) {
        if (!write_png(expected_path, actual)) return ::testing::AssertionFailure() << "cannot write " << expected_path;
        return ::testing::AssertionSuccess() << "updated " << expected_path;
    }
    const std::string out = std::string(GOLDEN_OUTPUT_DIR) + name;
    Image expected;
    if (!read_png(expected_path, expected)) {
        write_png(out + ".actual.png", actual);
        return ::testing::AssertionFailure() << "no golden image " << expected_path << " (run with UPDATE_GOLDEN=1"
                                             << " to create it); actual image in " << out << ".actual.png";
    }
    // Sizes must agree before the pixel loop, which indexes both buffers with a count taken from
    // the actual image alone.
    if (expected.width != actual.width || expected.height != actual.height) {
        write_png(out + ".actual.png", actual);
        return ::testing::AssertionFailure() << name << ": expected " << expected.width << " x " << expected.height
                                             << ", image is " << actual.width << " x " << actual.height
                                             << "; actual image in " << out << ".actual.png";
    }
    // The diff starts as the expected image: differing pixels become pure red and matching ones
    // drop to a quarter brightness, so 200 becomes 50 and the red stands out.
    Image diff = expected;
    long differing = 0;
    const std::size_t n = static_cast<std::size_t>(actual.width) * actual.height;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t* d = &diff.rgb[i * 3];
        if (std::memcmp(&actual.rgb[i * 3], &expected.rgb[i * 3], 3) != 0) {
            ++differing;
            d[0] = 255;
            d[1] = d[2] = 0;
        } else {
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(d[k] / 4);
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    write_png(out + ".actual.png", actual);
    write_png(out + ".diff.png", diff);
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ; see " << out
                                         << ".actual.png and " << out << ".diff.png (UPDATE_GOLDEN=1 accepts"
                                         << " the new image)";
}

}  // namespace golden
