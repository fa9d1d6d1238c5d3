// The colour table and the palette operations: the table that start-up
// builds from the number of colours, and its way into the colour registers.
#include "kaleido.h"

#include "dos.h"
#include "graph.h"

// The video BIOS services take the table as 768 bytes in a row.
static_assert(sizeof(ColorTableType) == 256 * 3);

namespace {

// Looks for the word anywhere in the name of mode 0, whatever mode is running. The callers put a
// space on each side of the number, so that 16 is not found inside 160.
bool ModeZeroNameHas(std::string_view word) {
    return graph::getmodename(0).find(word) != std::string::npos;
}

void SetEntry(ColorTableType& table, int i, int r, int g, int b) {
    table[i] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b)};
}

}  // namespace

void BuildColorTable() {
    // Clearing first leaves black in the entries that the early returns below never reach.
    ColorTable = {};
    if (MaxColor == 1) {
        SetEntry(ColorTable, 1, 63, 63, 63);
        return;
    }
    if (MaxColor == 3) {
        SetEntry(ColorTable, 1, 0, 0, 63);
        SetEntry(ColorTable, 2, 63, 0, 0);
        SetEntry(ColorTable, 3, 63, 63, 63);
        return;
    }
    // Takes one bit of the value as full or no intensity: i = 5 is binary 101 and gives (31, 0,
    // 31).
    auto bit = [](int value, int b, int on) { return (value >> b & 1) ? on : 0; };
    for (int i = 0; i < 8; ++i) SetEntry(ColorTable, i, bit(i, 2, 31), bit(i, 1, 31), bit(i, 0, 31));
    SetEntry(ColorTable, 8, 15, 15, 15);
    for (int i = 9; i < 16; ++i) {
        const int k = i - 8;
        SetEntry(ColorTable, i, bit(k, 2, 63), bit(k, 1, 63), bit(k, 0, 63));
    }
    if (MaxColor <= 15) return;
    // Seven ramps of 16 shades, starting at j = 1 so that the 16 base colours survive. Entry 90 is
    // j = 5, k = 10, hence (40, 0, 40).
    for (int j = 1; j <= 7; ++j)
        for (int k = 0; k < 16; ++k)
            SetEntry(ColorTable, 16 * j + k, bit(j, 2, 4 * k), bit(j, 1, 4 * k), bit(j, 0, 4 * k));
    // The index bits themselves make the colour, bit 5 counting for both green and blue: entry 160
    // becomes (0, 32, 40).
    for (int i = 128; i < 256; ++i) SetEntry(ColorTable, i, (i & 7) * 8, i & 0x38, (i & 0xE0) >> 2);
}

void LoadPalette() {
    // Here the table is filled from the registers instead of being sent to them.
    if (MaxColor == 15 && (graph::getdrivername() == "EGAVGA" || ModeZeroNameHas(" 16 ")))
        GetDacBlock(ColorTable);  // the mode set-up's colours stay as they are
    else
        ApplyColorTable(ColorTable);
}

void ApplyColorTable(const ColorTableType& table) {
    if (MaxColor == 255 && ModeZeroNameHas(" 256 ")) {
        SetDacBlock(table);
        std::uint8_t registers[17];
        for (int i = 0; i < 16; ++i) registers[i] = static_cast<std::uint8_t>(i);
        registers[16] = 0;  // the border
        dos::set_all_palette_registers(registers);
        return;
    }
    for (int i = 0; i <= MaxColor && i < 256; ++i)
        graph::setrgbpalette(i, table[i][0], table[i][1], table[i][2]);
}

void SetDacBlock(const ColorTableType& table) {
    dos::set_dac_block(0, 256, table[0].data());
}

void GetDacBlock(ColorTableType& table) {
    dos::get_dac_block(0, 256, table[0].data());
}

void BuildRainbowTable(ColorTableType& table) {
    for (int i = 0; i <= 84; ++i) {
        // Adding 42 rounds the division by 85: i = 42 gives b = 32 and c = 31, and i = 84 gives
        // 63. Entry 0 is left untouched.
        const int b = (64 * i + 42) / 85;
        const int c = 63 - b;
        SetEntry(table, 1 + i, c, b, 0);
        SetEntry(table, 86 + i, 0, c, b);
        SetEntry(table, 171 + i, b, 0, c);
    }
}
