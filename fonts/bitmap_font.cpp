/*
 * Compiles the glyph bytes into the program and lends them out uncopied, read-only.
 */
#include "bitmap_font.h"

namespace fonts {

namespace {
constexpr std::uint8_t kGlyphs[2048] = {
#include "bitmap8x8.inc"
};
}  // namespace

std::span<const std::uint8_t, 2048> bitmap8x8() { return std::span<const std::uint8_t, 2048>(kGlyphs); }

}  // namespace fonts
