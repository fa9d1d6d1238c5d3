// The ten built-in stroked fonts, held in the program image and registered
// from memory with registerfarbgifont.
#pragma once

#include <cstdint>
#include <span>

namespace fonts {

std::span<const std::uint8_t> triplex();        // "TRIP", font 1
std::span<const std::uint8_t> small();          // "LITT", font 2
std::span<const std::uint8_t> sansserif();      // "SANS", font 3
std::span<const std::uint8_t> gothic();         // "GOTH", font 4
std::span<const std::uint8_t> script();         // "SCRI", font 5
std::span<const std::uint8_t> simplex();        // "SIMP", font 6
std::span<const std::uint8_t> triplexscript();  // "TSCR", font 7
std::span<const std::uint8_t> complex();        // "COMP", font 8
std::span<const std::uint8_t> european();       // "EURO", font 9
std::span<const std::uint8_t> bold();           // "BOLD", font 10

// Each of them by its font number, 1 to kBuiltinFonts.
inline constexpr int kBuiltinFonts = 10;
std::span<const std::uint8_t> builtin(int number);

}  // namespace fonts
