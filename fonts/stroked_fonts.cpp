// Placeholder; the converted font data replaces it.
#include "stroked_fonts.h"

namespace fonts {
std::span<const std::uint8_t> triplex() { return {}; }
std::span<const std::uint8_t> small() { return {}; }
std::span<const std::uint8_t> sansserif() { return {}; }
std::span<const std::uint8_t> gothic() { return {}; }
}  // namespace fonts
