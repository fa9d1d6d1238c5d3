// The four stroked fonts, held in the program image and registered from
// memory with registerfarbgifont.
#pragma once

#include <cstdint>
#include <span>

namespace fonts {

std::span<const std::uint8_t> triplex();    // "TRIP", font 1
std::span<const std::uint8_t> small();      // "LITT", font 2
std::span<const std::uint8_t> sansserif();  // "SANS", font 3
std::span<const std::uint8_t> gothic();     // "GOTH", font 4

}  // namespace fonts
