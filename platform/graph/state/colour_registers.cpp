/*
 * Resolves pixel values to colours in two steps: a palette register names a DAC register, and that
 * register's 6-bit components are widened into the 8-bit table. reset() has to run first, because
 * with zero colours the table stays black. The setters here change registers and then finish
 * through update_rgb(), which rebuilds the whole table, so readers get finished colours without
 * doing the lookup. Single-entry setters index without a range check and rely on the caller for
 * it; the block calls test each register themselves.
 */
#include "colour_registers.h"

#include <algorithm>

namespace graph::detail {
namespace {

constexpr Rgb kStandard16[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},    // black blue green cyan
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},   // red magenta brown light grey
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},   // dark grey, light blue/green/cyan
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},   // light red/magenta, yellow, white
};

// Every model starts from the same 256 registers: the 16 standard colours,
// a 16-step grey ramp (16..31), a 6 x 6 x 6 colour cube (32..247, red
// slowest) and black (248..255). The 2- and 4-colour models then put their
// own colours into the first registers.
const Dac& default_dac() {
    static const Dac dac = [] {
        Dac d{};
        for (int i = 0; i < 16; ++i) d[static_cast<std::size_t>(i)] = kStandard16[i];
        for (int i = 0; i < 16; ++i) {
            // Integer division spreads 0..63 over 16 steps: i = 1 gives 4, i = 8 gives 33, i = 15
            // gives exactly 63.
            const auto g = static_cast<std::uint8_t>(i * 63 / 15);
            d[static_cast<std::size_t>(16 + i)] = {g, g, g};
        }
        static constexpr std::uint8_t level[6] = {0, 12, 25, 38, 51, 63};
        // Cube entry (r, g, b) lands at 32 + 36r + 6g + b, so pure red (5, 0, 0) is register 212.
        int n = 32;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) d[static_cast<std::size_t>(n++)] = {level[r], level[g], level[b]};
        return d;
    }();
    return dac;
}

// The four-iterator std::equal also compares lengths, so an empty or shorter start is simply no
// match.
bool is_classic_ega_start(int colours, std::span<const Rgb> start) {
    const auto& ega = classic_ega_colours();
    return colours == 16 && std::equal(start.begin(), start.end(), ega.begin(), ega.end());
}

int palette_size_for(int colours) { return colours == 256 ? 16 : std::clamp(colours, 0, 16); }

bool in_range(int reg) { return reg >= 0 && reg < 256; }

}  // namespace

const std::array<Rgb, 64>& classic_ega_colours() {
    static const std::array<Rgb, 64> set = [] {
        std::array<Rgb, 64> c{};
        for (unsigned v = 0; v < 64; ++v) {
            // For v = 20 (bits 4 and 16) red gets 42, green 21 and blue 0: the standard brown,
            // which is why the classic palette has 20 in entry 6.
            const auto level = [v](unsigned high, unsigned low) {
                return static_cast<std::uint8_t>((v & high ? 42 : 0) + (v & low ? 21 : 0));
            };
            c[v] = {level(4, 32), level(2, 16), level(1, 8)};
        }
        return c;
    }();
    return set;
}

Palette ColourRegisters::default_palette(int colours) {
    Palette p{palette_size_for(colours), {}};
    for (int i = 0; i < p.size; ++i) p.colors[static_cast<std::size_t>(i)] = i;
    return p;
}

void ColourRegisters::reset(int colours, std::span<const Rgb> start) {
    colours_ = colours;
    dac_ = default_dac();
    if (colours == 2) {
        dac_[0] = {0, 0, 0};
        dac_[1] = {63, 63, 63};
    } else if (colours == 4) {
        dac_[0] = {0, 0, 0};
        dac_[1] = {21, 63, 63};
        dac_[2] = {63, 21, 63};
        dac_[3] = {63, 63, 63};
    }
    // Copied after the 2- and 4-colour defaults so a mode's own colours win; the length is capped
    // at the table's 256 registers.
    std::copy_n(start.begin(), std::min(start.size(), dac_.size()), dac_.begin());
    start_palette_ = default_palette(colours);
    if (is_classic_ega_start(colours, start)) start_palette_.colors = kClassicEgaPalette;
    palette_ = start_palette_;
    background_palette_ = palette_.colors;
    background_set_ = false;
    bkcolor_ = 0;
    border_ = 0;
    update_rgb();
}

int ColourRegisters::dac_register(int pixel) const {
    // Pixel values from the palette size up skip the palette, so in a 256-colour mode value 200
    // shows DAC register 200.
    if (pixel >= 0 && pixel < palette_.size && pixel < 16) return palette_.colors[static_cast<std::size_t>(pixel)] & 0xFF;
    return pixel & 0xFF;
}

void ColourRegisters::set_background(int c) {
    // The copy is taken once per reset. After set_background(4) entry 0 holds 4, yet
    // set_background(0) still finds the original entry 0 in the copy.
    if (!background_set_) {
        background_palette_ = palette_.colors;
        background_set_ = true;
    }
    palette_.colors[0] = c < palette_.size ? background_palette_[static_cast<std::size_t>(c)] : c;
    bkcolor_ = c;
    update_rgb();
}

void ColourRegisters::set_palette_entry(int index, int c) {
    palette_.colors[static_cast<std::size_t>(index)] = c;
    update_rgb();
}

void ColourRegisters::set_palette(const std::array<int, 16>& colors, int n) {
    for (int i = 0; i < n; ++i)
        if (colors[static_cast<std::size_t>(i)] >= 0)
            palette_.colors[static_cast<std::size_t>(i)] = colors[static_cast<std::size_t>(i)];
    update_rgb();
}

void ColourRegisters::set_dac(int index, int red, int green, int blue) {
    dac_[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                                            static_cast<std::uint8_t>(blue & 63)};
    update_rgb();
}

void ColourRegisters::set_dac_block(int first, int count, const std::uint8_t* rgb) {
    for (int i = 0; i < count; ++i) {
        // A skipped register still uses up its three bytes: with first = -1, register 0 is loaded
        // from rgb[3..5].
        if (!in_range(first + i)) continue;
        for (int c = 0; c < 3; ++c)
            dac_[static_cast<std::size_t>(first + i)][static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(rgb[3 * i + c] & 63);
    }
    update_rgb();
}

void ColourRegisters::get_dac_block(int first, int count, std::uint8_t* rgb) const {
    // Registers out of range still write three zeros, so the buffer must hold 3 * count bytes.
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[3 * i + c] =
                in_range(first + i) ? dac_[static_cast<std::size_t>(first + i)][static_cast<std::size_t>(c)] : 0;
}

void ColourRegisters::set_palette_registers(const std::uint8_t* regs17) {
    // A palette register holds 6 bits on the hardware this imitates.
    for (int i = 0; i < 16; ++i) palette_.colors[static_cast<std::size_t>(i)] = regs17[i] & 63;
    border_ = regs17[16];
    update_rgb();
}

void ColourRegisters::update_rgb() {
    ++generation_;
    // Blackens entries left from a mode with more colours, which the loop below would not reach.
    rgb_.fill(Rgb{0, 0, 0});
    for (int v = 0; v < colours_ && v < 256; ++v) {
        const Rgb& c = dac_[static_cast<std::size_t>(dac_register(v))];
        rgb_[static_cast<std::size_t>(v)] = {level_to_8bit(c[0]), level_to_8bit(c[1]), level_to_8bit(c[2])};
    }
}

}  // namespace graph::detail
