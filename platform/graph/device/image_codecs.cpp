// The image files' codecs: BMP (uncompressed) by hand, PNG reading through
// libpng (PNG writing is the printer's sheet encoder, png_sheet.h).
#include "image_codecs.h"

#include <algorithm>
#include <png.h>

#include <cerrno>
#include <cstring>

namespace graph::detail {
namespace {

// Larger images are refused rather than read into memory.
constexpr int kMaxImageSide = 8192;

// Appends the low `bytes` bytes of v, lowest first, whatever the machine's own byte order:
// put_le(out, 2835, 4) appends 19, 11, 0, 0.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Goes from the highest byte down, so d[at] ends up lowest. The caller makes sure that at + bytes
// lies within d; decode_bmp does so by asking for 54 bytes before its first call.
std::uint32_t le(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace

bool ends_with_bmp(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".bmp";
}

std::vector<std::uint8_t> rgb_bytes(const std::uint8_t* px, std::size_t n, const RgbTable& rgb) {
    std::vector<std::uint8_t> rgb3(n * 3);
    for (std::size_t i = 0; i < n; ++i) std::copy_n(rgb[px[i]].begin(), 3, rgb3.begin() + static_cast<std::ptrdiff_t>(3 * i));
    return rgb3;
}

std::vector<std::uint8_t> rgb_bytes_of_words(const std::uint8_t* words, std::size_t n) {
    std::vector<std::uint8_t> rgb3(n * 3);
    // Steps by whole 4-byte words but copies three bytes, which drops the fourth.
    for (std::size_t i = 0; i < n; ++i) std::copy_n(words + 4 * i, 3, rgb3.begin() + static_cast<std::ptrdiff_t>(3 * i));
    return rgb3;
}

// A 24-bit bottom-up BMP of the pixels in their visible colours.
std::string write_bmp(std::FILE* out, const std::vector<std::uint8_t>& px, int w, int h, const RgbTable& rgb) {
    // The temporary vector lives until the full expression ends, so its data stays valid
    // throughout the call.
    return write_bmp_rgb(out, rgb_bytes(px.data(), px.size(), rgb).data(), w, h);
}

std::string write_bmp_rgb(std::FILE* out, const std::uint8_t* rgb3, int w, int h) {
    // BMP rows take a multiple of 4 bytes: w = 5 needs 15, and (15 + 3) & ~3 gives 16.
    const std::uint32_t row = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    std::vector<std::uint8_t> file;
    // 54 is the 14-byte file header plus the 40-byte info header, hence also the offset of the
    // pixels written below.
    file.reserve(54 + static_cast<std::size_t>(row) * static_cast<std::size_t>(h));
    file.push_back('B');
    file.push_back('M');
    put_le(file, 54 + row * static_cast<std::uint32_t>(h), 4);
    put_le(file, 0, 4);
    put_le(file, 54, 4);
    put_le(file, 40, 4);
    put_le(file, static_cast<std::uint32_t>(w), 4);
    // A positive height declares the rows bottom to top, so the loop over y has to run downwards.
    put_le(file, static_cast<std::uint32_t>(h), 4);
    put_le(file, 1, 2);
    put_le(file, 24, 2);
    // The last six header fields; the zero in the first means uncompressed. Resolution is in
    // pixels a metre: 72 / 0.0254 is about 2835.
    for (int i = 0; i < 6; ++i) put_le(file, i == 2 ? 2835 : i == 3 ? 2835 : 0, 4);  // 72 dpi
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* c = rgb3 + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
            file.push_back(c[2]);
            file.push_back(c[1]);
            file.push_back(c[0]);
        }
        // Fills the row up to its padded length; with w = 5, pad runs from 15 to 16 and adds one
        // zero.
        for (std::uint32_t pad = static_cast<std::uint32_t>(w) * 3; pad < row; ++pad) file.push_back(0);
    }
    if (std::fwrite(file.data(), 1, file.size(), out) != file.size()) return std::strerror(errno);
    return {};
}

bool read_whole(const std::string& name, std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return false;
    std::uint8_t buf[65536];
    std::size_t n;
    // Room for the largest image at 4 bytes a pixel, plus 4096 for headers and palette: 268439552
    // bytes in all.
    constexpr std::size_t kMaxFile = static_cast<std::size_t>(kMaxImageSide) * kMaxImageSide * 4 + 4096;
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        // Tested before the insert, so bytes never grows past the limit; what was read until then
        // stays in it when the result is false.
        if (bytes.size() + n > kMaxFile) { ok = false; break; }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart, and
    // must be asked before fclose.
    ok = ok && !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Uncompressed BMP of 8 (with a palette), 24 or 32 bits; -11 for others.
int decode_bmp(const std::vector<std::uint8_t>& d, Picture& pic) {
    // 54 bytes cover each fixed header field read below, the last being the colour count at 46 to
    // 49.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return grError;
    const std::uint32_t offset = le(d, 10, 4), header = le(d, 14, 4);
    const auto width = static_cast<std::int32_t>(le(d, 18, 4)), height = static_cast<std::int32_t>(le(d, 22, 4));
    const std::uint32_t bits = le(d, 28, 2), compression = le(d, 30, 4);
    if (header < 40 || (bits != 8 && bits != 24 && bits != 32) || compression != 0) return grError;
    // Bounding height from below first also keeps the negation below from overflowing.
    if (width <= 0 || width > kMaxImageSide || height == 0 || height < -kMaxImageSide || height > kMaxImageSide)
        return grError;
    const bool bottom_up = height > 0;
    const int w = width, h = bottom_up ? height : -height;
    const std::size_t row = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    // The offset is compared first, so the subtraction cannot wrap; after this every pixel row
    // lies within d.
    if (offset > d.size() || d.size() - offset < row * static_cast<std::size_t>(h)) return grError;
    const std::size_t palette_at = 14 + header;
    std::uint32_t colours = le(d, 46, 4);
    // A count of 0 stands for the full 256 entries, and a larger one is cut to that, as an 8-bit
    // pixel can reach no further.
    if (bits == 8 && (colours == 0 || colours > 256)) colours = 256;
    if (bits == 8 && palette_at + colours * 4 > offset) return grError;
    pic.w = w;
    pic.h = h;
    // The zero fill matters: a pixel whose index is beyond the palette is skipped below and stays
    // black.
    pic.rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
    for (int y = 0; y < h; ++y) {
        // Flips bottom-up files: with h = 3, output row 0 comes from stored row 2.
        const std::uint8_t* src = d.data() + offset + row * static_cast<std::size_t>(bottom_up ? h - 1 - y : y);
        std::uint8_t* dst = pic.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3;
        for (int x = 0; x < w; ++x, dst += 3) {
            if (bits == 8) {
                const std::uint32_t i = src[x];
                if (i >= colours) continue;
                const std::uint8_t* c = d.data() + palette_at + i * 4;
                dst[0] = c[2], dst[1] = c[1], dst[2] = c[0];
            } else {
                const std::uint8_t* c = src + static_cast<std::size_t>(x) * (bits / 8);
                dst[0] = c[2], dst[1] = c[1], dst[2] = c[0];
            }
        }
    }
    return grOk;
}

int decode_png(const std::vector<std::uint8_t>& d, Picture& pic) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, d.data(), d.size())) return grError;
    // The size is known once the header is read, so an oversized image is refused before its
    // pixels get any memory.
    if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide || png.height > kMaxImageSide) {
        png_image_free(&png);
        return grError;
    }
    // Set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    png.format = PNG_FORMAT_RGB;
    pic.w = static_cast<int>(png.width);
    pic.h = static_cast<int>(png.height);
    pic.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    // Without a background colour libpng blends transparent pixels onto the buffer, so onto black
    // here. A failure comes after pic was filled in, so pic counts only with grOk.
    if (!png_image_finish_read(&png, nullptr, pic.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return grError;
    }
    return grOk;
}

}  // namespace graph::detail
