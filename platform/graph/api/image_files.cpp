// A rectangle of the active page as an image file, and back, through the
// codecs in device/image_codecs.h. Files are written under a temporary name
// and renamed, so a failed write leaves nothing behind.
#include "entry.h"

#include "../device/image_codecs.h"
#include "../device/png_sheet.h"
#include "../output/output_file.h"
#include "../driver/trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace graph {
namespace {

using namespace detail;

struct Area {
    int l = 0, t = 0, r = -1, b = -1;
    int w() const { return r - l + 1; }
    int h() const { return b - t + 1; }
};

// The rectangle in screen coordinates, corners in either order, clipped to
// the screen; empty when nothing of it is on the screen.
Area on_screen(const Context& ctx, int left, int top, int right, int bottom) {
    Area a{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    a.l = std::max(a.l, 0);
    a.t = std::max(a.t, 0);
    a.r = std::min(a.r, ctx.pages.width() - 1);
    a.b = std::min(a.b, ctx.pages.height() - 1);
    return a;
}

// A true-colour page's rectangle, in its own colours.
int write_file32(const Context& ctx, const std::string& name, const Area& a) {
    const std::size_t n = static_cast<std::size_t>(a.w()) * static_cast<std::size_t>(a.h());
    std::vector<std::uint8_t> words(n * 4);
    read_image32(canvas32(ctx), a.l, a.t, static_cast<std::size_t>(a.w()), static_cast<std::size_t>(a.h()), words.data());
    const std::vector<std::uint8_t> rgb3 = rgb_bytes_of_words(words.data(), n);
    const std::string why = write_whole_file(name, [&](std::FILE* out) {
        return ends_with_bmp(name) ? write_bmp_rgb(out, rgb3.data(), a.w(), a.h())
                                   : write_png_rgb(out, rgb3.data(), a.w(), a.h());
    });
    return why.empty() ? grOk : grIOerror;
}

int write_file(const Context& ctx, const std::string& name, const Area& a) {
    if (ctx.pages.true_colour()) return write_file32(ctx, name, a);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(a.w()) * static_cast<std::size_t>(a.h()));
    read_image(canvas(ctx), a.l, a.t, static_cast<std::size_t>(a.w()), static_cast<std::size_t>(a.h()), px.data());
    const RgbTable& rgb = ctx.colours.rgb();

    const std::string why = write_whole_file(name, [&](std::FILE* out) {
        return ends_with_bmp(name) ? write_bmp(out, px, a.w(), a.h(), rgb)
                                   : write_png_sheet(out, Sheet{px.data(), a.w(), a.h(), ctx.pages.colours(), rgb});
    });
    return why.empty() ? grOk : grIOerror;
}

// The pixel value whose visible colour is nearest to each colour asked for.
class NearestColour {
public:
    explicit NearestColour(const Context& ctx) : rgb_(ctx.colours.rgb()), n_(std::clamp(ctx.pages.colours(), 1, 256)) {}
    std::uint8_t operator()(const std::uint8_t* c) {
        const std::uint32_t key = (static_cast<std::uint32_t>(c[0]) << 16) | (c[1] << 8) | c[2];
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        const auto value = static_cast<std::uint8_t>(nearest_value(rgb_, n_, c[0], c[1], c[2]));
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
    const int rc = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M' ? decode_bmp(bytes, pic) : decode_png(bytes, pic);
    if (rc != grOk) return rc;
    // Scaled to the rectangle with its right and bottom edges no further out
    // than the screen's (so INT_MAX there means "to the edge"), then clipped.
    const int page_w = ctx.pages.width(), page_h = ctx.pages.height();
    const long long l = std::min(left, right), t = std::min(top, bottom);
    const long long w = std::min<long long>(std::max(left, right), page_w - 1) - l + 1;
    const long long h = std::min<long long>(std::max(top, bottom), page_h - 1) - t + 1;
    if (w <= 0 || h <= 0 || l + w <= 0 || t + h <= 0) return grError;  // nothing of it on the screen
    // Each pixel of the rectangle takes the colour of the picture's pixel it
    // falls on.
    const auto scale_onto = [&](const auto& page, auto colour_of) {
        for (long long y = std::max(0LL, t); y < t + h; ++y) {
            const long long sy = (y - t) * pic.h / h;
            auto* row = page.row(static_cast<int>(y));
            for (long long x = std::max(0LL, l); x < l + w; ++x) {
                const long long sx = (x - l) * pic.w / w;
                row[x] = colour_of(pic.rgb.data() + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(pic.w) +
                                                     static_cast<std::size_t>(sx)) * 3);
            }
        }
        ctx.pixels_changed();
        return grOk;
    };
    if (ctx.pages.true_colour())  // every colour as it is
        return scale_onto(canvas32(ctx), [](const std::uint8_t* c) { return packed(Rgb{c[0], c[1], c[2]}); });
    NearestColour nearest(ctx);
    return scale_onto(canvas(ctx), [&](const std::uint8_t* c) { return nearest(c); });
}

}  // namespace

int writeimagefile(std::string_view file, int left, int top, int right, int bottom) {
    Context& ctx = context();
    int rc = grNoInitGraph;
    if (graphics_open(ctx)) {
        const Area a = on_screen(ctx, left, top, right, bottom);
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
        rc = file.empty() ? grIOerror : read_file(ctx, std::string(file), left, top, right, bottom);
        if (rc != grOk) ctx.registry.fail(rc);
    }
    if (trace::on()) trace::Line("readimagefile").arg(file).arg(left).arg(top).arg(right).arg(bottom).ret(rc);
    return rc;
}

}  // namespace graph
