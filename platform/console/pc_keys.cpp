#include "pc_keys.h"

#include <cstddef>
#include <string_view>

namespace console::pc {
namespace {

struct Codes {
    int plain, shift, ctrl, alt;
};

// One row per Key, in the enum's order.
constexpr Codes kCodes[] = {
    {59, 84, 94, 104},   {60, 85, 95, 105},   {61, 86, 96, 106},   {62, 87, 97, 107},
    {63, 88, 98, 108},   {64, 89, 99, 109},   {65, 90, 100, 110},  {66, 91, 101, 111},
    {67, 92, 102, 112},  {68, 93, 103, 113},  {133, 135, 137, 139}, {134, 136, 138, 140},
    {71, 71, 119, 151},  // Home
    {72, 72, 141, 152},  // Up
    {73, 73, 132, 153},  // PgUp
    {75, 75, 115, 155},  // Left
    {77, 77, 116, 157},  // Right
    {79, 79, 117, 159},  // End
    {80, 80, 145, 160},  // Down
    {81, 81, 118, 161},  // PgDn
    {82, 82, 146, 162},  // Insert
    {83, 83, 147, 163},  // Delete
    {0, 15, 148, 165},   // Tab
};
static_assert(std::size(kCodes) == static_cast<std::size_t>(Key::Tab) + 1);

// The keys of the main block by the scan code of the first in each run,
// unshifted and shifted. Alt with a letter or a punctuation key gives the
// key's scan code.
struct ScanRun {
    int first;
    std::string_view keys, shifted;
};
constexpr ScanRun kScanRuns[] = {
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};
// Alt with the top row gives codes of its own, not the scan codes.
constexpr int kAltTopRowFirst = 120, kTopRowScanFirst = 2;
constexpr std::string_view kTopRow = "1234567890-=", kTopRowShifted = "!@#$%^&*()_+";

int index_in(std::string_view keys, int c) {
    const std::size_t at = keys.find(static_cast<char>(c));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The scan code of the main block's key below the top row that types c; 0
// when none does.
int lower_rows_scan(int c) {
    for (const ScanRun& run : kScanRuns)
        for (std::string_view keys : {run.keys, run.shifted})
            if (const int i = index_in(keys, c); i >= 0) return run.first + i;
    return 0;
}

// The place of c's key on the top row, from 0; -1 when it is not there.
int top_row_index(int c) {
    for (std::string_view keys : {kTopRow, kTopRowShifted})
        if (const int i = index_in(keys, c); i >= 0) return i;
    return -1;
}

}  // namespace

int extended_code(Key key, Mods mods) {
    const Codes& c = kCodes[static_cast<std::size_t>(key)];
    if (mods.alt) return c.alt;
    if (mods.ctrl) return c.ctrl;
    if (mods.shift) return c.shift;
    return c.plain;
}

int alt_code(int c) {
    switch (c) {
    case 27: return 1;            // Esc
    case 8: case 127: return 14;  // Backspace
    case 9: return extended_code(Key::Tab, {.alt = true});
    case 13: return 28;           // Enter
    default: break;
    }
    if (c <= ' ' || c >= 127) return 0;
    if (const int scan = lower_rows_scan(c)) return scan;
    if (const int i = top_row_index(c); i >= 0) return kAltTopRowFirst + i;
    return 0;
}

int scan_code(int c) {
    switch (c) {
    case 27: return 1;            // Esc
    case 8: case 127: return 14;  // Backspace
    case 9: return 15;            // Tab
    case 13: return 28;           // Enter
    case ' ': return 57;
    default: break;
    }
    // Ctrl with a key gives the code of its shifted character less 64.
    if (c > 0 && c < ' ') return scan_code(c + '@');
    if (c > ' ' && c < 127) {
        if (const int scan = lower_rows_scan(c)) return scan;
        if (const int i = top_row_index(c); i >= 0) return kTopRowScanFirst + i;
    }
    return 0;
}

int extended_scan_code(int second) {
    // A key of the table with or without a modifier: its own scan code.
    constexpr int kF11Scan = 87, kF12Scan = 88;
    for (std::size_t k = 0; k < std::size(kCodes); ++k) {
        const Codes& c = kCodes[k];
        if (second != c.plain && second != c.shift && second != c.ctrl && second != c.alt) continue;
        switch (static_cast<Key>(k)) {
        case Key::F11: return kF11Scan;
        case Key::F12: return kF12Scan;
        case Key::Tab: return scan_code('\t');
        default: return c.plain;
        }
    }
    // Alt with a letter gives the letter's scan code; with the top row,
    // 1..9, 0, - and = give 120..131 for the scan codes 2..13.
    if (second >= 16 && second <= 50) return second;
    if (second >= 120 && second <= 131) return second - 118;
    return 0;
}

}  // namespace console::pc
