// The built-in fonts by number, the order the interface gives them.
#include "stroked_fonts.h"

#include <array>

namespace fonts {

std::span<const std::uint8_t> builtin(int number) {
    using Data = std::span<const std::uint8_t> (*)();
    static constexpr std::array<Data, kBuiltinFonts> kByNumber = {
        triplex, small, sansserif, gothic, script, simplex, triplexscript, complex, european, bold};
    if (number < 1 || number > kBuiltinFonts) return {};
    return kByNumber[static_cast<std::size_t>(number - 1)]();
}

}  // namespace fonts
