// The video BIOS colour services, acting on the colour registers of the
// graphics library's current mode.
#include "dos.h"
#include "../graph/core.h"

namespace dos {
namespace {

// Registers outside 0..255 do not exist; a block reaching past them stops there.
bool in_range(int reg) { return reg >= 0 && reg < 256; }

}  // namespace

void set_dac_block(int first, int count, const std::uint8_t* rgb) {
    if (!rgb || count <= 0) return;
    auto& dac = graph::detail::S().dac;
    for (int i = 0; i < count; ++i) {
        if (!in_range(first + i)) continue;
        for (int c = 0; c < 3; ++c) dac[first + i][c] = rgb[3 * i + c] & 63;
    }
    graph::detail::colours_changed();
}

void get_dac_block(int first, int count, std::uint8_t* rgb) {
    if (!rgb || count <= 0) return;
    const auto& dac = graph::detail::S().dac;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) rgb[3 * i + c] = in_range(first + i) ? dac[first + i][c] : 0;
}

void set_all_palette_registers(const std::uint8_t* regs17) {
    if (!regs17) return;
    graph::detail::State& s = graph::detail::S();
    // A palette register holds 6 bits on the hardware this imitates.
    for (int i = 0; i < 16; ++i) s.palette.colors[i] = regs17[i] & 63;
    s.border = regs17[16];
    graph::detail::colours_changed();
}

}  // namespace dos
