// A rectangle of the active page as an image file, and back: PNG through
// libpng, BMP (uncompressed) by hand. Files are written under a temporary
// name and renamed, so a failed write leaves nothing behind.
#include "entry.h"

#include "device/png_sheet.h"
#include "output/output_file.h"
#include "driver/trace.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace graph {
namespace {

using namespace detail;

// Larger images are refused rather than read into memory.
constexpr int kMaxImageSide = 8192;

// Both corners are inclusive, hence the + 1 in w() and h(); the default corners give 0 x 0.
// Clipping can leave a width or height negative, so emptiness is tested with <= 0.
struct Area {
    int l = 0, t = 0, r = -1, b = -1;
    int w() const { return r - l + 1; }
    int h() const { return b - t + 1; }
};

// The rectangle in screen coordinates, corners in either order, clipped to
// the screen; empty when nothing of it is on the screen.
Area on_screen(const Context& ctx, int left, int top, int right, int bottom) {
    // Corners are sorted before clipping, because the clamps below treat l, t as the lower and r,
    // b as the upper bounds.
    Area a{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    a.l = std::max(a.l, 0);
    a.t = std::max(a.t, 0);
    a.r = std::min(a.r, ctx.pages.width() - 1);
    a.b = std::min(a.b, ctx.pages.height() - 1);
    return a;
}

// Lowers ASCII letters by hand, so the locale plays no part; "A.BMP" matches, and so does the bare
// name ".bmp".
bool ends_with_bmp(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".bmp";
}

// Appends the low `bytes` bytes of v, lowest first: put_le(out, 54, 4) adds 54, 0, 0, 0.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 24-bit bottom-up BMP of the pixels in their visible colours.
std::string write_bmp(std::FILE* out, const std::vector<std::uint8_t>& px, int w, int h, const RgbTable& rgb) {
    // BMP rows are padded to a multiple of 4 bytes: w = 5 needs 15 bytes, and (15 + 3) & ~3 gives
    // 16, so one zero byte follows each row.
    const std::uint32_t row = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    std::vector<std::uint8_t> file;
    file.reserve(54 + static_cast<std::size_t>(row) * static_cast<std::size_t>(h));
    file.push_back('B');
    file.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header; the pixels follow directly, as a
    // 24-bit file needs no palette.
    put_le(file, 54 + row * static_cast<std::uint32_t>(h), 4);
    put_le(file, 0, 4);
    put_le(file, 54, 4);
    put_le(file, 40, 4);
    put_le(file, static_cast<std::uint32_t>(w), 4);
    put_le(file, static_cast<std::uint32_t>(h), 4);
    put_le(file, 1, 2);
    put_le(file, 24, 2);
    // The rest of the info header: compression, image size, the two resolutions in pixels per
    // metre, colours used and colours important. An image size of 0 is allowed when uncompressed.
    for (int i = 0; i < 6; ++i) put_le(file, i == 2 ? 2835 : i == 3 ? 2835 : 0, 4);  // 72 dpi
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgb& c = rgb[px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]];
            file.push_back(c[2]);
            file.push_back(c[1]);
            file.push_back(c[0]);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(w) * 3; pad < row; ++pad) file.push_back(0);
    }
    // The whole file is built in memory and written in one call; a non-empty string is the reason
    // for failure.
    if (std::fwrite(file.data(), 1, file.size(), out) != file.size()) return std::strerror(errno);
    return {};
}

// Needs a non-empty area inside the screen, as the sizes are cast to unsigned; writeimagefile
// checks this first. The callback's text only decides between success and grIOerror.
int write_file(const Context& ctx, const std::string& name, const Area& a) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(a.w()) * static_cast<std::size_t>(a.h()));
    read_image(canvas(ctx), a.l, a.t, static_cast<std::size_t>(a.w()), static_cast<std::size_t>(a.h()), px.data());
    const RgbTable& rgb = ctx.colours.rgb();

    const std::string why = write_whole_file(name, [&](std::FILE* out) {
        return ends_with_bmp(name) ? write_bmp(out, px, a.w(), a.h(), rgb)
                                   : write_png_sheet(out, Sheet{px.data(), a.w(), a.h(), ctx.pages.colours(), rgb});
    });
    return why.empty() ? grOk : grIOerror;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

bool read_whole(const std::string& name, std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return false;
    std::uint8_t buf[65536];
    std::size_t n;
    // Room for the largest accepted picture at 4 bytes a pixel, with 4096 bytes left for headers
    // and a palette. The limit is tested before each insert, so memory stays bounded whatever the
    // file's length.
    constexpr std::size_t kMaxFile = static_cast<std::size_t>(kMaxImageSide) * kMaxImageSide * 4 + 4096;
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (bytes.size() + n > kMaxFile) { ok = false; break; }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    // fread gives 0 both at the end and on an error; ferror tells them apart.
    ok = ok && !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Reads a little-endian number by starting at its highest byte: 40, 0, 0, 0 gives 40. The caller
// must make sure that at + bytes lies within d.
std::uint32_t le(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
    return v;
}

// Uncompressed BMP of 8 (with a palette), 24 or 32 bits; -11 for others.
int decode_bmp(const std::vector<std::uint8_t>& d, Picture& pic) {
    // The fixed header fields read below end at byte 50, so the 54-byte minimum covers them all.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return grError;
    const std::uint32_t offset = le(d, 10, 4), header = le(d, 14, 4);
    const auto width = static_cast<std::int32_t>(le(d, 18, 4)), height = static_cast<std::int32_t>(le(d, 22, 4));
    const std::uint32_t bits = le(d, 28, 2), compression = le(d, 30, 4);
    if (header < 40 || (bits != 8 && bits != 24 && bits != 32) || compression != 0) return grError;
    // A negative height marks rows stored top to bottom. The range check comes before the negation
    // below, so -height cannot overflow.
    if (width <= 0 || width > kMaxImageSide || height == 0 || height < -kMaxImageSide || height > kMaxImageSide)
        return grError;
    const bool bottom_up = height > 0;
    const int w = width, h = bottom_up ? height : -height;
    // Rounds the row up to whole 32-bit units: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 = 2
    // units, so 8 bytes.
    const std::size_t row = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    // The offset is compared first, so the subtraction cannot wrap; after this every row lies
    // inside the file.
    if (offset > d.size() || d.size() - offset < row * static_cast<std::size_t>(h)) return grError;
    const std::size_t palette_at = 14 + header;
    std::uint32_t colours = le(d, 46, 4);
    // A count of 0 stands for the full 256 entries. The next check makes the palette end at or
    // before the pixels, which keeps its reads inside the file.
    if (bits == 8 && (colours == 0 || colours > 256)) colours = 256;
    if (bits == 8 && palette_at + colours * 4 > offset) return grError;
    pic.w = w;
    pic.h = h;
    pic.rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = d.data() + offset + row * static_cast<std::size_t>(bottom_up ? h - 1 - y : y);
        std::uint8_t* dst = pic.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3;
        for (int x = 0; x < w; ++x, dst += 3) {
            if (bits == 8) {
                const std::uint32_t i = src[x];
                // A pixel beyond a short palette stays black from the zero fill.
                if (i >= colours) continue;
                // Palette entries take 4 bytes in the order blue, green, red; the fourth is
                // ignored, as it is in 32-bit pixels.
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
    // The size is checked from the header alone, before a buffer is allocated for the pixels.
    if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide || png.height > kMaxImageSide) {
        png_image_free(&png);
        return grError;
    }
    png.format = PNG_FORMAT_RGB;
    pic.w = static_cast<int>(png.width);
    pic.h = static_cast<int>(png.height);
    // With no background passed below, libpng blends transparent pixels over what the buffer
    // holds, so the zeros make them black.
    pic.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, pic.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return grError;
    }
    return grOk;
}

// The pixel value whose visible colour is nearest to each colour asked for.
class NearestColour {
public:
    // Keeps a reference to the colour table and remembers answers, so an object must not be used
    // after the colours change; read_file makes one per picture. The clamp keeps every value
    // within a byte.
    explicit NearestColour(const Context& ctx) : rgb_(ctx.colours.rgb()), n_(std::clamp(ctx.pages.colours(), 1, 256)) {}
    std::uint8_t operator()(const std::uint8_t* c) {
        // Packs the colour as red, green, blue: 255, 0, 128 becomes 0xFF0080. Repeated colours
        // then skip the search.
        const std::uint32_t key = (static_cast<std::uint32_t>(c[0]) << 16) | (c[1] << 8) | c[2];
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        int best = 0;
        long best_d = LONG_MAX;
        for (int v = 0; v < n_; ++v) {
            const Rgb& p = rgb_[static_cast<std::size_t>(v)];
            const long dr = p[0] - c[0], dg = p[1] - c[1], db = p[2] - c[2];
            const long dist = dr * dr + dg * dg + db * db;
            // The strict comparison lets the lowest pixel value win a tie.
            if (dist < best_d) best_d = dist, best = v;
        }
        const auto value = static_cast<std::uint8_t>(best);
        cache_.emplace(key, value);
        return value;
    }

private:
    const RgbTable& rgb_;
    int n_ = 1;
    std::unordered_map<std::uint32_t, std::uint8_t> cache_;
};

int read_file(Context& ctx, const std::string& name, int left, int top, int right, int bottom) {
    std::vector<std::uint8_t> bytes;
    if (!read_whole(name, bytes)) return grIOerror;
    Picture pic;
    // The content picks the decoder, not the name, unlike writing, where the name picks the
    // format.
    const int rc = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M' ? decode_bmp(bytes, pic) : decode_png(bytes, pic);
    if (rc != grOk) return rc;
    // Scaled to the rectangle with its right and bottom edges no further out
    // than the screen's (so INT_MAX there means "to the edge"), then clipped.
    const Canvas page = canvas(ctx);
    // 64 bits, so widths and the products below cannot overflow even for corners at the limits of
    // int.
    const long long l = std::min(left, right), t = std::min(top, bottom);
    const long long w = std::min<long long>(std::max(left, right), page.width - 1) - l + 1;
    const long long h = std::min<long long>(std::max(top, bottom), page.height - 1) - t + 1;
    if (w <= 0 || h <= 0 || l + w <= 0 || t + h <= 0) return grError;  // nothing of it on the screen
    NearestColour nearest(ctx);
    // Starts at the screen's edge while sy still counts from the unclipped top, so a picture
    // partly off the screen is cut, not shifted or squeezed.
    for (long long y = std::max(0LL, t); y < t + h; ++y) {
        const long long sy = (y - t) * pic.h / h;
        std::uint8_t* row = page.row(static_cast<int>(y));
        for (long long x = std::max(0LL, l); x < l + w; ++x) {
            // Takes one source pixel without blending: 100 pixels over a width of 300 map x - l =
            // 299 to 299 * 100 / 300 = 99, the last column.
            const long long sx = (x - l) * pic.w / w;
            // Stored straight into the page row, so the viewport and write mode have no effect.
            row[x] = nearest(pic.rgb.data() + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(pic.w) +
                                               static_cast<std::size_t>(sx)) * 3);
        }
    }
    ctx.pixels_changed();
    return grOk;
}

}  // namespace

int writeimagefile(std::string_view file, int left, int top, int right, int bottom) {
    Context& ctx = context();
    int rc = grNoInitGraph;
    if (graphics_open(ctx)) {
        const Area a = on_screen(ctx, left, top, right, bottom);
        // The rectangle is judged before the name, so an empty rectangle gives grError even when
        // the name is empty too.
        rc = a.w() <= 0 || a.h() <= 0 ? grError : file.empty() ? grIOerror : write_file(ctx, std::string(file), a);
        if (rc != grOk) ctx.registry.fail(rc);
    }
    if (trace::on()) trace::Line("writeimagefile").arg(file).arg(left).arg(top).arg(right).arg(bottom).ret(rc);
    return rc;
}

int readimagefile(std::string_view file, int left, int top, int right, int bottom) {
    Context& ctx = context();
    int rc = grNoInitGraph;
    if (graphics_open(ctx)) {
        // Failures in read_file return before the first pixel is stored, so the page is then
        // unchanged.
        rc = file.empty() ? grIOerror : read_file(ctx, std::string(file), left, top, right, bottom);
        if (rc != grOk) ctx.registry.fail(rc);
    }
    if (trace::on()) trace::Line("readimagefile").arg(file).arg(left).arg(top).arg(right).arg(bottom).ret(rc);
    return rc;
}

}  // namespace graph
