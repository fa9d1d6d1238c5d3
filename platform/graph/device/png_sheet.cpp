/*
 * Encodes pixel bytes as PNG through libpng, either as a palette image packed to 1, 2, 4 or 8 bits
 * a pixel or as plain 8-bit RGB. Both writers follow one order: create the structs, arm setjmp,
 * set the header fields, write the info, then the rows top to bottom, then the end. A libpng error
 * leaves that path through on_error, which jumps back to the writer's setjmp, where the structs
 * are freed and the message is returned. The caller keeps ownership of the FILE, which is not
 * closed here.
 */
#include "png_sheet.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <csetjmp>
#include <vector>

namespace graph::detail {
namespace {

struct ErrorSink {
    std::jmp_buf jump;
    char message[200] = "";
};

// libpng requires that an error handler never return, hence the jump. The text is copied first
// because it may lie in a stack frame that the jump discards; anything past 199 characters is cut.
void on_error(png_structp png, png_const_charp msg) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", msg);
    std::longjmp(sink->jump, 1);
}

// With no handler given, libpng would print its warnings to stderr.
void on_warning(png_structp, png_const_charp) {}

// PNG palettes allow only these four depths, so 5 colours already take 4 bits.
int bit_depth_for(int colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// Packs one row of pixel bytes into PNG's big-endian bit order.
void pack_row(const std::uint8_t* src, int width, int depth, std::uint8_t* dst) {
    if (depth == 8) {
        std::copy(src, src + width, dst);
        return;
    }
    const int per_byte = 8 / depth;
    // Keeps a value too large for the depth from spilling into its neighbours' bits.
    const auto mask = static_cast<std::uint8_t>((1u << depth) - 1);
    int x = 0;
    if (depth == 1 && std::endian::native == std::endian::little) {
        // Eight pixels at once, pixel 0 in the high bit as the format wants.
        // Sheets of two colours are the printer's largest.
        for (; x + 8 <= width; x += 8) *dst++ = low_bits_of_eight(src + x, true);
    } else if (depth == 4) {
        for (; x + 2 <= width; x += 2) *dst++ = static_cast<std::uint8_t>((src[x] & 15) << 4 | (src[x + 1] & 15));
    }
    // Takes every full byte at depth 2, and at depth 1 whatever the block above did not.
    for (; x + per_byte <= width; x += per_byte) {
        unsigned b = 0;
        for (int k = 0; k < per_byte; ++k) b = (b << depth) | (src[x + k] & mask);
        *dst++ = static_cast<std::uint8_t>(b);
    }
    // The last, partly filled byte has its pixels moved to the high end, where PNG expects them:
    // 10 pixels at depth 1 leave k = 2, so the two bits shift left by 6.
    if (x < width) {
        unsigned b = 0;
        int k = 0;
        for (; x < width; ++x, ++k) b = (b << depth) | (src[x] & mask);
        *dst = static_cast<std::uint8_t>(b << (depth * (per_byte - k)));
    }
}

}  // namespace

// Adding 127, half of 254, does the rounding: 300 dpi gives 3000127 / 254 = 11811.
unsigned dots_per_metre(int dpi) {
    // An inch is 0.0254 m exactly; rounded to the nearest dot.
    return static_cast<unsigned>((static_cast<unsigned long long>(dpi) * 10000 + 127) / 254);
}

std::string write_png_sheet(std::FILE* out, const Sheet& sheet) {
    const std::uint8_t* const pixels = sheet.pixels;
    const int width = sheet.width, height = sheet.height;
    const RgbTable& rgb = sheet.rgb;
    // volatile: it lives across the setjmp that catches libpng's errors.
    const volatile int depth = bit_depth_for(sheet.colours);
    // The palette covers every value the depth can hold, not just the sheet's colours: 5 colours
    // give 16 entries.
    const int entries = 1 << depth;
    std::vector<std::uint8_t> row(static_cast<std::size_t>((width * depth + 7) / 8));
    png_color plte[256];
    for (int i = 0; i < entries; ++i)
        plte[i] = {rgb[static_cast<std::size_t>(i)][0], rgb[static_cast<std::size_t>(i)][1],
                   rgb[static_cast<std::size_t>(i)][2]};

    ErrorSink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, on_error, on_warning);
    if (!png) return "out of memory";
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    // Armed only once both structs exist, so the cleanup has valid pointers. The row vector is
    // declared earlier, so the jump skips no destructor.
    if (setjmp(sink.jump)) {
        png_destroy_write_struct(&png, &info);
        return sink.message[0] ? sink.message : "PNG encoding failed";
    }
    png_init_io(png, out);
    // Level 1 with run-length matching: sheets are mostly long runs of one
    // colour, which this packs well at a fraction of the default's time.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    // Palette indexes are not amounts, so differences between neighbours rarely help; unfiltered
    // rows keep the equal bytes that Z_RLE looks for.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_PLTE(png, info, plte, entries);
    if (sheet.xdpi > 0 && sheet.ydpi > 0)
        png_set_pHYs(png, info, dots_per_metre(sheet.xdpi), dots_per_metre(sheet.ydpi), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Widened before multiplying, so the offset into a large sheet does not overflow int.
        pack_row(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width, depth, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return {};
}

// Rows need no packing, as 3 bytes a pixel is already PNG's layout. Filter and strategy stay at
// libpng's defaults, and no dot size is written.
std::string write_png_rgb(std::FILE* out, const std::uint8_t* rgb3, int w, int h) {
    ErrorSink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, on_error, on_warning);
    if (!png) return "out of memory";
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    if (setjmp(sink.jump)) {
        png_destroy_write_struct(&png, &info);
        return sink.message[0] ? sink.message : "PNG encoding failed";
    }
    png_init_io(png, out);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb3 + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace graph::detail
