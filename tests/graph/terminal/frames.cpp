/*
 * Cuts the images out of a captured terminal stream and turns them into RGB pictures that can be
 * compared with a freshly drawn reference. Sixel data goes through an external decoder and a
 * temporary folder, while kitty data is decoded here, from base64 chunks to RGBA and then to RGB.
 * The reference comes from drawing the test scene in memory and sampling it at the wanted size.
 * Both kinds of picture end in the same component-by-component comparison, which yields one number
 * for a test to judge.
 */
#include "frames.h"

#include "scene.h"
#include "testing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace frames {
namespace {

constexpr std::string_view kStringEnd = "\x1b\\";

int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Gathers six bits a character and emits a byte once eight are there. "TQ==" gives 19 and 16,
// twelve bits: the first eight make "M" and the last four are dropped.
std::string base64_decode(std::string_view text) {
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = base64_value(c);
        if (v < 0) continue;  // padding
        // Bits already emitted are not cleared: they move up and out of the unsigned value, and
        // the mask below hides them.
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

// The added comma makes the first key match like the others and keeps a key from matching the tail
// of a longer one. It also makes the position found that of the key in `keys` itself: for "s" in
// "a=T,s=64" it is 4, and the number starts at 4 + 1 + 1 = 6. A missing key gives -1.
int key_value(const std::string& keys, const std::string& key) {
    const std::size_t at = ("," + keys).find("," + key + "=");
    return at == std::string::npos ? -1 : std::atoi(keys.c_str() + at + key.size() + 1);
}

}  // namespace

std::vector<std::string> sixel_images(const std::string& terminal) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = terminal.find("\x1bP", at)) != std::string::npos) {
        const std::size_t end = terminal.find(kStringEnd, at);
        // A sequence cut off before its end is not counted as an image.
        if (end == std::string::npos) break;
        const std::string image = terminal.substr(at, end + kStringEnd.size() - at);
        // Parameters, then "q": any other device control string is not one.
        const std::size_t q = image.find_first_not_of("0123456789;", 2);
        if (q != std::string::npos && image[q] == 'q') out.push_back(image);
        at = end;
    }
    return out;
}

bool decode_sixel(const std::string& image, golden::Image& out, std::string& error) {
    // mkdtemp writes the real name over the X's, so this must be a writable array, and `dir`
    // points into it.
    char dir_template[] = "/tmp/kaleido-sixel-XXXXXX";
    const char* dir = ::mkdtemp(dir_template);
    if (!dir) {
        error = "no temporary folder";
        return false;
    }
    const std::string in = std::string(dir) + "/frame.six", png = std::string(dir) + "/frame.png";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the command reads it.
    std::ofstream(in, std::ios::binary) << image;
    const std::string command = "sixel2png -i '" + in + "' -o '" + png + "' 2>&1";
    // On Linux this is a wait status, not the plain exit code: a command not found, 127, is
    // reported as 127 * 256 = 32512.
    const int rc = std::system(command.c_str());
    const bool ok = rc == 0 && golden::read_png(png, out);
    if (!ok) error = "sixel2png failed (" + std::to_string(rc) + "); is libsixel-bin installed?";
    std::filesystem::remove_all(dir);
    return ok;
}

std::vector<KittyImage> kitty_images(const std::string& terminal) {
    std::vector<KittyImage> out;
    std::size_t at = 0;
    // Points into `out`, whose elements may move when it grows. It is set anew right after each
    // push_back, so it does not go stale.
    KittyImage* open = nullptr;
    while ((at = terminal.find("\x1b_G", at)) != std::string::npos) {
        const std::size_t end = terminal.find(kStringEnd, at);
        if (end == std::string::npos) break;
        const std::string command = terminal.substr(at + 3, end - at - 3);
        at = end;
        const std::size_t semi = command.find(';');
        const std::string keys = command.substr(0, semi);
        const std::string payload = semi == std::string::npos ? "" : command.substr(semi + 1);
        if (keys.find("a=T") != std::string::npos) {
            out.push_back({});
            open = &out.back();
            open->keys = keys;
            open->width = key_value(keys, "s");
            open->height = key_value(keys, "v");
            open->cols = key_value(keys, "c");
            open->rows = key_value(keys, "r");
        }
        // A command outside an image has no picture to add to and is passed over.
        if (!open) continue;
        // Each chunk is decoded on its own, so bits left over at its end are not carried into the
        // next. Chunks must therefore break at whole groups of four characters.
        open->rgba += base64_decode(payload);
        if (key_value(keys, "m") == 0) open = nullptr;
    }
    return out;
}

// Drops the alpha byte of each pixel. The size is the one announced, not one counted from the
// data, so a short payload shows up as a size mismatch in max_difference().
golden::Image rgb_of(const KittyImage& image) {
    golden::Image out;
    out.width = image.width;
    out.height = image.height;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k) out.rgb.push_back(static_cast<std::uint8_t>(image.rgba[i + k]));
    return out;
}

golden::Image expected_scene(int width, int height) {
    graph::detail::open_test_mode(640, 480, 16, 2);
    terminal_test::draw_scene();
    const graph::detail::Frame& shown = *graph::detail::memory_frame();
    const graph::detail::RgbTable& colours = *shown.rgb;
    const std::uint8_t* px = shown.pixels;
    golden::Image out;
    out.width = width;
    out.height = height;
    for (int y = 0; y < height; ++y) {
        // The centre of row y, (y + 1/2) * 480 / height, in whole numbers. For a height of 960,
        // rows 0 and 1 both give 0 and row 959 gives 1919 * 480 / 1920 = 479, so the last row
        // stays inside the source.
        const int sy = (2 * y + 1) * 480 / (2 * height);
        for (int x = 0; x < width; ++x) {
            const int sx = (2 * x + 1) * 640 / (2 * width);
            const auto& c = colours[px[sy * 640 + sx]];
            out.rgb.insert(out.rgb.end(), c.begin(), c.end());
        }
    }
    // Closed only after the loop, which still reads the pixels and colours of the open mode.
    graph::closegraph();
    return out;
}

int max_difference(const golden::Image& a, const golden::Image& b) {
    // The data lengths are compared too, since the loop indexes both images by the length of the
    // first.
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return -1;
    int worst = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) worst = std::max(worst, std::abs(a.rgb[i] - b.rgb[i]));
    return worst;
}

}  // namespace frames
