// The codecs of the image files that writeimagefile and readimagefile take:
// BMP both ways, PNG read (written by png_sheet.h).
#pragma once

#include "../graph.h"
#include "../rgb.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace graph::detail {

// Whether the file name ends in .bmp, in either case.
bool ends_with_bmp(std::string_view name);

// n pixel values as 3 bytes each, red first, through the colour table.
std::vector<std::uint8_t> rgb_bytes(const std::uint8_t* px, std::size_t n, const RgbTable& rgb);
// n true-colour pixels (32-bit words 0x00BBGGRR as the pages hold them:
// bytes R, G, B, 0) as 3 bytes each, red first.
std::vector<std::uint8_t> rgb_bytes_of_words(const std::uint8_t* words, std::size_t n);

// Writes a 24-bit bottom-up BMP of the pixels in their visible colours;
// returns an empty text on success, else what went wrong.
std::string write_bmp(std::FILE* out, const std::vector<std::uint8_t>& px, int w, int h, const RgbTable& rgb);
// The same of w x h pixels of 3 bytes each, red first, rows top to bottom.
std::string write_bmp_rgb(std::FILE* out, const std::uint8_t* rgb3, int w, int h);

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

// Reads the whole file, refusing one larger than the largest image taken.
bool read_whole(const std::string& name, std::vector<std::uint8_t>& bytes);

// Uncompressed BMP of 8 (with a palette), 24 or 32 bits; grError for others.
int decode_bmp(const std::vector<std::uint8_t>& d, Picture& pic);

// Any PNG libpng reads, as RGB; grError when it cannot.
int decode_png(const std::vector<std::uint8_t>& d, Picture& pic);

}  // namespace graph::detail
