/*
 * Keeps registered fonts in slots, slot + 1 being the font number, and falls back to the built-in
 * fonts for standard slots still free. Adding a font checks the caller's bytes, picks a slot by
 * internal name, then parses its own copy for later lookups.
 */
#include "font_store.h"

#include "../graph.h"
#include "stroked_fonts.h"


namespace graph::detail {

namespace {

// The built-in fonts from the program image, parsed once; their internal
// names are the standard ones, which keep their numbers when registered.
const std::array<StrokeFont, fonts::kBuiltinFonts>& builtin_fonts() {
    static const std::array<StrokeFont, fonts::kBuiltinFonts> builtin = [] {
        std::array<StrokeFont, fonts::kBuiltinFonts> f;
        for (int n = 1; n <= fonts::kBuiltinFonts; ++n)
            parse_stroke_font(fonts::builtin(n), f[static_cast<std::size_t>(n - 1)]);
        return f;
    }();
    return builtin;
}

}  // namespace

int FontStore::add(std::span<const std::uint8_t> data) {
    StrokeFont font;
    if (!parse_stroke_font(data, font)) return grInvalidFont;
    const auto& standard = builtin_fonts();
    if (fonts_.size() < standard.size()) fonts_.resize(standard.size());
    // The size stands for "not found": with ten standard slots and one other font it is 11, so a
    // new name gets number 12.
    std::size_t slot = fonts_.size();
    for (std::size_t i = 0; i < standard.size(); ++i)
        if (font.name == standard[i].name) slot = i;
    if (slot == fonts_.size()) {
        for (std::size_t i = standard.size(); i < fonts_.size(); ++i)
            if (fonts_[i].name == font.name) slot = i;
    }
    // Tested after the name search, so a full table still takes a known name again.
    if (slot >= static_cast<std::size_t>(kMaxFonts)) return grError;
    if (slot == fonts_.size()) fonts_.emplace_back();
    Entry& rec = fonts_[slot];
    rec.name = font.name;
    rec.data.assign(data.begin(), data.end());
    // Must follow the assign, which can move the bytes that the slot's old view points to.
    parse_stroke_font(rec.data, views_[slot]);  // the same bytes, now our own copy
    return static_cast<int>(slot) + 1;
}

const StrokeFont* FontStore::find(int number) const {
    if (number < 1) return nullptr;
    const std::size_t slot = static_cast<std::size_t>(number - 1);
    if (slot < fonts_.size() && !fonts_[slot].name.empty()) return &views_[slot];
    const auto& builtin = builtin_fonts();
    return slot < builtin.size() ? &builtin[slot] : nullptr;
}

}  // namespace graph::detail
