/*
 * Keeps registered stroked fonts by slot and finds them by number, which is the slot plus one. add
 * parses the caller's bytes to validate them and learn the name, picks a slot by that name, then
 * copies the bytes and parses the copy into views_. find hands out those views or falls back to a
 * built-in set parsed once, on first use.
 */
#include "font_store.h"

#include "../graph.h"
#include "stroked_fonts.h"

#include <string_view>

namespace graph::detail {

namespace {
constexpr std::array<std::string_view, 4> kStandard = {"TRIP", "LITT", "SANS", "GOTH"};
}  // namespace

int FontStore::add(std::span<const std::uint8_t> data) {
    StrokeFont font;
    if (!parse_stroke_font(data, font)) return grInvalidFont;
    // Setting aside four nameless slots makes the first other name land in slot 4, font number 5.
    if (fonts_.size() < kStandard.size()) fonts_.resize(kStandard.size());
    std::size_t slot = fonts_.size();
    for (std::size_t i = 0; i < kStandard.size(); ++i)
        if (font.name == kStandard[i]) slot = i;
    if (slot == fonts_.size()) {
        for (std::size_t i = kStandard.size(); i < fonts_.size(); ++i)
            if (fonts_[i].name == font.name) slot = i;
    }
    if (slot >= static_cast<std::size_t>(kMaxFonts)) return grError;
    // Growing the vector moves the entries, and a moved data vector keeps its buffer, so the spans
    // in views_ stay valid.
    if (slot == fonts_.size()) fonts_.emplace_back();
    Entry& rec = fonts_[slot];
    rec.name = font.name;
    rec.data.assign(data.begin(), data.end());
    parse_stroke_font(rec.data, views_[slot]);  // the same bytes, now our own copy
    return static_cast<int>(slot) + 1;
}

namespace {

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

}  // namespace

const StrokeFont* FontStore::find(int number) const {
    if (number < 1) return nullptr;
    const std::size_t slot = static_cast<std::size_t>(number - 1);
    // A slot set aside but not filled has an empty name and an unparsed view, so it must not be
    // returned.
    if (slot < fonts_.size() && !fonts_[slot].name.empty()) return &views_[slot];
    return builtin_font(number);
}

}  // namespace graph::detail
