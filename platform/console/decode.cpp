// Terminal escape sequences to PC key codes. Covers what xterm, the Linux
// console, tmux and screen send for the keys the programs know.
#include "internal.h"

namespace console::detail {
namespace {

constexpr char kEsc = 0x1B;

// PC scan codes of the letters, in alphabetical order.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The key a "CSI n ~" sequence names, 0 for none we know.
int tilde_key(int n) {
    switch (n) {
    case 1: case 7: return 71;   // Home
    case 2: return 82;           // Insert
    case 3: return 83;           // Delete
    case 4: case 8: return 79;   // End
    case 5: return 73;           // PgUp
    case 6: return 81;           // PgDn
    case 11: case 12: case 13: case 14: case 15: return 59 + (n - 11);  // F1..F5
    case 17: case 18: case 19: case 20: case 21: return 64 + (n - 17);  // F6..F10
    case 23: return 133;         // F11
    case 24: return 134;         // F12
    default: return 0;
    }
}

// The key a final letter names (CSI or SS3, modifiers ignored).
int letter_key(char final) {
    switch (final) {
    case 'A': return 72; case 'B': return 80; case 'C': return 77; case 'D': return 75;
    case 'H': return 71; case 'F': return 79;
    case 'P': return 59; case 'Q': return 60; case 'R': return 61; case 'S': return 62;
    default: return 0;
    }
}

int plain_code(unsigned char c) {
    return c == 0x7F ? 8 : c;  // the terminal's Backspace is DEL
}

void extended(std::vector<int>& codes, int second) {
    codes.push_back(0);
    codes.push_back(second);
}

}  // namespace

std::size_t decode_keys(std::string_view b, bool timed_out, std::vector<int>& codes) {
    std::size_t i = 0;
    while (i < b.size()) {
        if (b[i] != kEsc) {
            codes.push_back(plain_code(static_cast<unsigned char>(b[i])));
            ++i;
            continue;
        }
        // b[i] is Esc. What follows decides; wait for it unless time is up.
        auto lone_esc = [&] {
            codes.push_back(27);
            ++i;
        };
        if (i + 1 >= b.size()) {
            if (!timed_out) return i;
            lone_esc();
            continue;
        }
        char next = b[i + 1];
        if (next == '[' || next == 'O') {
            // Parameters and intermediates, then one final byte 0x40..0x7E.
            std::size_t j = i + 2;
            // The Linux console's F1..F5: Esc [ [ A..E.
            if (next == '[' && j < b.size() && b[j] == '[') {
                if (j + 1 >= b.size()) {
                    if (!timed_out) return i;
                    lone_esc();
                    continue;
                }
                char f = b[j + 1];
                if (f >= 'A' && f <= 'E') extended(codes, 59 + (f - 'A'));
                i = j + 2;
                continue;
            }
            while (j < b.size() && static_cast<unsigned char>(b[j]) >= 0x20 &&
                   static_cast<unsigned char>(b[j]) < 0x40)
                ++j;
            if (j >= b.size()) {
                if (!timed_out) return i;
                lone_esc();  // the rest is taken as typed
                continue;
            }
            char final = b[j];
            if (static_cast<unsigned char>(final) < 0x40 || static_cast<unsigned char>(final) > 0x7E) {
                lone_esc();  // not a sequence after all
                continue;
            }
            int key = 0;
            if (final == '~' && next == '[') {
                int n = 0;
                for (std::size_t k = i + 2; k < j && b[k] >= '0' && b[k] <= '9'; ++k)
                    n = n * 10 + (b[k] - '0');
                key = tilde_key(n);
            } else {
                key = letter_key(final);
            }
            if (key) extended(codes, key);  // unknown sequences are swallowed whole
            i = j + 1;
            continue;
        }
        char lower = (next >= 'A' && next <= 'Z') ? static_cast<char>(next - 'A' + 'a') : next;
        if (lower >= 'a' && lower <= 'z') {  // Alt with a letter
            extended(codes, kLetterScan[lower - 'a']);
            i += 2;
            continue;
        }
        lone_esc();
    }
    return i;
}

}  // namespace console::detail
