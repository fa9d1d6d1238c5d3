// The colour registers of the open mode: the palette registers (pixel
// value -> DAC register), the 256 DAC registers with 6 bits per component,
// the background and the border, and what they come to: one 8-bit RGB table
// of the pixel values, kept up to date with every change, that the devices
// show and print. The entry points and the DOS colour services check what
// they are handed; this is where it is stored.
#pragma once

#include "../graph.h"
#include "../rgb.h"

#include <array>
#include <cstdint>
#include <span>

namespace graph::detail {

// 6 bits per component.
using Dac = std::array<Rgb, 256>;

// The classic adapters' 16-colour modes: DAC registers 0..63 hold the
// 64-colour EGA set, register value v = rgbRGB (bits 0..2 the high blue,
// green and red of 42 each, bits 3..5 the low ones of 21), and the palette
// registers pick the 16 standard colours out of it.
const std::array<Rgb, 64>& classic_ega_colours();
inline constexpr std::array<int, 16> kClassicEgaPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                           56, 57, 58, 59, 60, 61, 62, 63};

class ColourRegisters {
public:
    // As the mode's colour model sets them up (2, 4, 16 or 256 colours),
    // then DAC registers 0.. from `start` (a mode's own fixed colours).
    // A 16-colour mode whose start is the EGA set (classic_ega_colours)
    // starts with the classic palette registers instead of the identity,
    // so programs that set DAC register 20 or 56..63 change what they expect.
    void reset(int colours, std::span<const Rgb> start = {});

    // The identity palette registers of a colour model of this many colours.
    static Palette default_palette(int colours);
    // The palette registers as the last reset set them up (getdefaultpalette).
    const Palette& start_palette() const { return start_palette_; }

    const Palette& palette() const { return palette_; }
    const Dac& dac() const { return dac_; }
    int background() const { return bkcolor_; }
    std::uint8_t border() const { return border_; }

    // The DAC register that pixel value v shows (through the palette
    // registers for v below the palette size, straight for the rest of a
    // 256-colour mode).
    int dac_register(int pixel) const;

    // Pixel value 0 shows colour c (0 <= c < colours) of the palette as it
    // stood before the first call.
    void set_background(int c);
    // Pixel value `index` (below the palette size) shows DAC register c.
    void set_palette_entry(int index, int c);
    // The first n entries of `colors`, each -1 (keep) or a DAC register.
    void set_palette(const std::array<int, 16>& colors, int n);
    // DAC register `index` (0..255) gets the components, 6 bits each.
    void set_dac(int index, int red, int green, int blue);
    // `count` DAC registers from `first` on from 3 bytes each; registers
    // outside 0..255 are skipped.
    void set_dac_block(int first, int count, const std::uint8_t* rgb);
    // Reads `count` DAC registers from `first` on, 3 bytes each; registers
    // outside 0..255 read as 0.
    void get_dac_block(int first, int count, std::uint8_t* rgb) const;
    // All 16 palette registers (6 bits each) and the border, as the video
    // BIOS sets them.
    void set_palette_registers(const std::uint8_t* regs17);

    // 8-bit red, green, blue of every pixel value 0..colours-1 as the palette
    // and DAC show it now (black beyond).
    const RgbTable& rgb() const { return rgb_; }
    // Moves on with every change of rgb(): what a lookup may remember.
    unsigned generation() const { return generation_; }

    // A true-colour mode's background: the colour number or COLOR value
    // that clearing and clear pattern bits draw; the palette stays.
    void set_clear_colour(int value) { bkcolor_ = value; }

private:
    unsigned generation_ = 0;
    int colours_ = 0;
    Palette start_palette_{};
    Palette palette_{};
    int bkcolor_ = 0;
    bool background_set_ = false;
    // The palette as it stood before the first setbkcolor: setbkcolor(c)
    // shows background_palette_[c] for pixel value 0.
    std::array<int, 16> background_palette_{};
    Dac dac_{};
    std::uint8_t border_ = 0;
    RgbTable rgb_{};

    void update_rgb();
};

}  // namespace graph::detail
