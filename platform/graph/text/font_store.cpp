// registerfarbgifont keeps its own copy of the bytes, so the caller's buffer
// may go away; S().fonts holds them, index + 1 being the font number, with the
// first four slots kept for the standard names whatever order they come in.
#include "font_store.h"

#include "../core.h"
#include "../driver/trace.h"
#include "stroked_fonts.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace graph::detail {

namespace {

constexpr std::array<std::string_view, 4> kStandard = {"TRIP", "LITT", "SANS", "GOTH"};

// Parsed views into S().fonts, kept in step with it.
std::array<StrokeFont, kMaxFonts>& views() {
    static std::array<StrokeFont, kMaxFonts> v;
    return v;
}

int register_font(std::span<const std::uint8_t> data) {
    StrokeFont font;
    if (!parse_stroke_font(data, font)) return -13;
    auto& fonts = S().fonts;
    if (fonts.size() < kStandard.size()) fonts.resize(kStandard.size());
    std::size_t slot = fonts.size();
    for (std::size_t i = 0; i < kStandard.size(); ++i)
        if (font.name == kStandard[i]) slot = i;
    if (slot == fonts.size()) {
        for (std::size_t i = kStandard.size(); i < fonts.size(); ++i)
            if (fonts[i].name == font.name) slot = i;
    }
    if (slot >= static_cast<std::size_t>(kMaxFonts)) return -11;
    if (slot == fonts.size()) fonts.emplace_back();
    RegisteredFont& rec = fonts[slot];
    rec.name = font.name;
    rec.data.assign(data.begin(), data.end());
    parse_stroke_font(rec.data, views()[slot]);  // the same bytes, now our own copy
    return static_cast<int>(slot) + 1;
}

// The four standard fonts from the program image, for the numbers nothing
// has been registered under.
const StrokeFont* builtin_font(int number) {
    static const std::array<StrokeFont, 4> builtin = [] {
        std::array<StrokeFont, 4> f;
        parse_stroke_font(fonts::triplex(), f[0]);
        parse_stroke_font(fonts::small(), f[1]);
        parse_stroke_font(fonts::sansserif(), f[2]);
        parse_stroke_font(fonts::gothic(), f[3]);
        return f;
    }();
    if (number < 1 || number > static_cast<int>(builtin.size())) return nullptr;
    return &builtin[static_cast<std::size_t>(number - 1)];
}

// Reads a whole font file; false when it cannot be read or is larger than
// any font can be.
bool read_font_file(const std::string& file, std::vector<std::uint8_t>& out) {
    constexpr std::size_t kMaxFontFile = 1u << 20;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    out.clear();
    std::uint8_t buf[8192];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        if (out.size() + n > kMaxFontFile) { ok = false; break; }
        out.insert(out.end(), buf, buf + n);
        if (n < sizeof buf) { ok = !std::ferror(f); break; }
    }
    std::fclose(f);
    return ok;
}

}  // namespace

const StrokeFont* stroked_font(int number) {
    const auto& fonts = S().fonts;
    if (number < 1) return nullptr;
    const std::size_t slot = static_cast<std::size_t>(number - 1);
    if (slot < fonts.size() && !fonts[slot].name.empty()) return &views()[slot];
    return builtin_font(number);
}

}  // namespace graph::detail

namespace graph {

int registerfarbgifont(std::span<const std::uint8_t> font) {
    const int number = detail::register_font(font);
    if (number < 0) detail::fail(number);
    // The bytes are traced by count: the data itself would swamp the trace.
    if (detail::trace::on())
        detail::trace::Line("registerfarbgifont").arg(static_cast<long long>(font.size())).ret(number);
    return number;
}

int installuserfont(std::string_view file) {
    const std::string path(file);
    std::vector<std::uint8_t> data;
    int number;
    if (path.empty() || !detail::read_font_file(path, data)) {
        detail::S().missing_font = path;
        number = grFontNotFound;
    } else {
        number = detail::register_font(data);
    }
    if (number < 0) detail::fail(number);
    if (detail::trace::on()) detail::trace::Line("installuserfont").arg(file).ret(number);
    return number;
}

}  // namespace graph
