// The registered stroked fonts, numbered as the interface promises: the
// internal names of the ten built-in fonts take 1..10 whatever order they
// come in, other names 11 and up. Each font is kept as our own copy of its
// bytes, so the caller's buffer may go away. A number of 1..10 with nothing
// registered under it finds the built-in font.
#pragma once

#include "stroke_format.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace graph::detail {

inline constexpr int kMaxFonts = 20;  // font numbers 1..20

class FontStore {
public:
    FontStore() = default;
    // The views point into the bytes held here: a copy would point into the
    // original's, while a move takes the bytes along.
    FontStore(const FontStore&) = delete;
    FontStore& operator=(const FontStore&) = delete;
    FontStore(FontStore&&) = default;
    FontStore& operator=(FontStore&&) = default;

    // Registers a font (again, under the same number, when its name is
    // known). Returns its number, grInvalidFont for data that is not a font
    // or grError when the table is full.
    int add(std::span<const std::uint8_t> data);

    // The font with this number (1 and up): the one registered under it,
    // else the built-in one for 1..10, else null.
    const StrokeFont* find(int number) const;

private:
    struct Entry {
        std::string name;  // four-character internal name; empty: a free standard slot
        std::vector<std::uint8_t> data;
    };
    std::vector<Entry> fonts_;                   // index + 1 is the font number
    std::array<StrokeFont, kMaxFonts> views_{};  // parsed views of fonts_[i].data
};

}  // namespace graph::detail
