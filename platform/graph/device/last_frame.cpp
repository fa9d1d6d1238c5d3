// The last frame as a PNG file: the visual page, in the colours it shows,
// written whenever the device closes (closegraph, or a switch of mode), so
// the file holds the frame the program left on the screen.
#include "last_frame.h"

#include "../device/image_codecs.h"
#include "../device/png_sheet.h"
#include "../output/output_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace graph::detail {

// The file is the whole frame or the one before it, never half of one.
std::string write_last_frame(const std::string& file, const Frame& frame) {
    if (frame.pixel_bytes == 4) {  // true colour: the pixels' own colours
        const std::size_t n = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
        std::vector<std::uint8_t> words(n * 4);
        copy_rows(frame, words.data());
        const std::vector<std::uint8_t> rgb3 = rgb_bytes_of_words(words.data(), n);
        return write_whole_file(file, [&](std::FILE* out) { return write_png_rgb(out, rgb3.data(), frame.width, frame.height); });
    }
    std::vector<std::uint8_t> rows;
    const std::uint8_t* pixels = frame.pixels;
    if (!pixels || frame.stride != static_cast<std::size_t>(frame.width)) {
        rows.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
        copy_rows(frame, rows.data());
        pixels = rows.data();
    }
    static const RgbTable kBlack{};
    const RgbTable& rgb = frame.rgb ? *frame.rgb : kBlack;

    return write_whole_file(file, [&](std::FILE* out) {
        return write_png_sheet(out, Sheet{pixels, frame.width, frame.height, frame.colours, rgb});
    });
}

}  // namespace graph::detail
