// The video BIOS colour services, acting on the colour registers of the
// graphics library's current mode.
#include "dos.h"
#include "../graph/context.h"

namespace dos {

void set_dac_block(int first, int count, const std::uint8_t* rgb) {
    if (!rgb || count <= 0) return;
    graph::detail::Context& ctx = graph::detail::context();
    ctx.colours.set_dac_block(first, count, rgb);
    ctx.present_now();
}

void get_dac_block(int first, int count, std::uint8_t* rgb) {
    if (!rgb || count <= 0) return;
    graph::detail::context().colours.get_dac_block(first, count, rgb);
}

void set_all_palette_registers(const std::uint8_t* regs17) {
    if (!regs17) return;
    graph::detail::Context& ctx = graph::detail::context();
    ctx.colours.set_palette_registers(regs17);
    ctx.present_now();
}

}  // namespace dos
