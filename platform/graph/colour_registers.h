// The colour registers of the open mode: the palette registers (pixel
// value -> DAC register), the 256 DAC registers with 6 bits per component,
// the background and the border, and what they come to: one 8-bit RGB table
// of the pixel values, kept up to date with every change, that the devices
// show and print. The entry points and the DOS colour services check what
// they are handed; this is where it is stored.
#pragma once

#include "graph.h"
#include "rgb.h"

#include <array>
#include <cstdint>
#include <span>

namespace graph::detail {

// 6 bits per component.
using Dac = std::array<Rgb, 256>;

class ColourRegisters {
public:
    // As the mode's colour model sets them up (2, 4, 16 or 256 colours),
    // then DAC registers 0.. from `start` (a mode's own fixed colours).
    void reset(int colours, std::span<const Rgb> start = {});

    // The palette registers as a mode of this many colours sets them up.
    static Palette default_palette(int colours);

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

private:
    int colours_ = 0;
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
