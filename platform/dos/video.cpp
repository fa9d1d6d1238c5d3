// The video BIOS colour services, acting on the colour registers of the
// graphics library's current mode through the hooks it installs.
#include "dos.h"

#include <cstring>

namespace dos {
namespace {

ColourRegisterHooks g_hooks;

}  // namespace

void set_colour_register_hooks(const ColourRegisterHooks& hooks) { g_hooks = hooks; }

void set_dac_block(int first, int count, const std::uint8_t* rgb) {
    if (!rgb || count <= 0 || !g_hooks.set_dac_block) return;
    g_hooks.set_dac_block(first, count, rgb);
}

void get_dac_block(int first, int count, std::uint8_t* rgb) {
    if (!rgb || count <= 0) return;
    if (g_hooks.get_dac_block) g_hooks.get_dac_block(first, count, rgb);
    else std::memset(rgb, 0, static_cast<std::size_t>(count) * 3);
}

void set_all_palette_registers(const std::uint8_t* regs17) {
    if (!regs17 || !g_hooks.set_all_palette_registers) return;
    g_hooks.set_all_palette_registers(regs17);
}

}  // namespace dos
