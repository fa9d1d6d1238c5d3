// registerfarbgifont keeps its own copy of the bytes, so the caller's buffer
// may go away; S().fonts holds them, index + 1 being the font number, with the
// first four slots kept for the standard names whatever order they come in.
#include "font_store.h"

#include "../core.h"
#include "../driver/trace.h"

#include <array>
#include <string_view>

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

}  // namespace

const StrokeFont* stroked_font(int number) {
    const auto& fonts = S().fonts;
    if (number < 1 || number > static_cast<int>(fonts.size())) return nullptr;
    const std::size_t slot = static_cast<std::size_t>(number - 1);
    if (fonts[slot].name.empty()) return nullptr;
    return &views()[slot];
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

}  // namespace graph
