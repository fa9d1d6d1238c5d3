// The program's one random generator: a 32-bit linear congruential state,
// advanced before every draw, so that a page that sets RandSeed can rely on
// the same sequence following.
#include "kaleido.h"

#include "dos.h"

std::uint32_t RandSeed = 0;

std::uint16_t NextRandom(std::uint32_t& state, std::uint16_t n) {
    state = state * 134775813u + 1u;
    return static_cast<std::uint16_t>((static_cast<std::uint64_t>(state) * n) >> 32);
}

std::uint16_t Random(std::uint16_t n) { return NextRandom(RandSeed, n); }

void Randomize() {
    const dos::TimeOfDay t = dos::get_time();
    const std::uint32_t low = static_cast<std::uint16_t>(t.hours * 256 + t.minutes);
    const std::uint32_t high = static_cast<std::uint16_t>(t.seconds * 256 + t.hundredths);
    RandSeed = (high << 16) | low;
}
