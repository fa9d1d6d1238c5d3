// Terminal escape sequences to PC key codes. Covers what xterm and the
// terminals that follow it, rxvt, the Linux console, tmux and screen send
// for the keys the programs know, alone and with Shift, Ctrl and Alt.
#include "internal.h"
#include "pc_keys.h"

namespace console::detail {
namespace {

using pc::Key;
using pc::Mods;

constexpr char kEsc = 0x1B;
// Ctrl+2 (and Ctrl+Space or Ctrl+@ on a terminal, which send a NUL byte) is
// the extended key 3 on the PC: a bare 0 would swallow the next key as its
// second code.
constexpr int kNulSecondCode = 3;

struct Named {
    bool known = false;
    Key key{};
    Mods mods{};
};

constexpr Named named(Key key, Mods mods = {}) { return {true, key, mods}; }

Key function_key(int n) {  // n = 1 for F1
    return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
}

// The key a "CSI n ~" sequence names. 25 to 34 are the F13 to F20 that
// rxvt and the Linux console send for Shift with F3 to F10.
Named tilde_key(int n) {
    switch (n) {
    case 1: case 7: return named(Key::Home);
    case 2: return named(Key::Insert);
    case 3: return named(Key::Delete);
    case 4: case 8: return named(Key::End);
    case 5: return named(Key::PgUp);
    case 6: return named(Key::PgDn);
    case 11: case 12: case 13: case 14: case 15: return named(function_key(n - 10));
    case 17: case 18: case 19: case 20: case 21: return named(function_key(n - 11));
    case 23: return named(Key::F11);
    case 24: return named(Key::F12);
    case 25: case 26: return named(function_key(n - 22), {.shift = true});
    case 28: case 29: return named(function_key(n - 23), {.shift = true});
    case 31: case 32: case 33: case 34: return named(function_key(n - 24), {.shift = true});
    default: return {};
    }
}

// The key a final letter names after CSI or SS3. rxvt sends the arrows in
// lower case with Shift (after CSI) or Ctrl (after SS3).
Named letter_key(char final, bool csi) {
    switch (final) {
    case 'A': return named(Key::Up);
    case 'B': return named(Key::Down);
    case 'C': return named(Key::Right);
    case 'D': return named(Key::Left);
    case 'H': return named(Key::Home);
    case 'F': return named(Key::End);
    case 'P': return named(Key::F1);
    case 'Q': return named(Key::F2);
    case 'R': return named(Key::F3);
    case 'S': return named(Key::F4);
    case 'Z': return named(Key::Tab, {.shift = true});  // back tab
    case 'a': case 'b': case 'c': case 'd': {
        const Named arrow = letter_key(static_cast<char>(final - 'a' + 'A'), csi);
        return named(arrow.key, csi ? Mods{.shift = true} : Mods{.ctrl = true});
    }
    default: return {};
    }
}

// The modifier parameter of xterm's sequences: 1 plus 1 for Shift, 2 for
// Alt, 4 for Ctrl and 8 for Meta (taken as Alt).
Mods modifier_parameter(int p) {
    const int bits = p > 1 ? p - 1 : 0;
    return {.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & (2 | 8)) != 0};
}

// rxvt marks Ctrl, Shift and both on its "n ~" keys by the final byte instead.
Mods rxvt_final(char final) {
    switch (final) {
    case '^': return {.ctrl = true};
    case '$': return {.shift = true};
    case '@': return {.shift = true, .ctrl = true};
    default: return {};
    }
}

Mods operator|(Mods a, Mods b) {
    return {.shift = a.shift || b.shift, .ctrl = a.ctrl || b.ctrl, .alt = a.alt || b.alt};
}

// The numbers of a parameter string such as "1;5"; missing ones are 0.
struct Params {
    static constexpr int kMax = 4;
    int value[kMax] = {};
    int count = 0;
};

Params parse_params(std::string_view text) {
    Params p;
    if (text.empty()) return p;
    p.count = 1;
    for (char c : text) {
        if (c == ';') {
            if (p.count == Params::kMax) break;
            ++p.count;
        } else if (c >= '0' && c <= '9') {
            int& v = p.value[p.count - 1];
            if (v < 10000) v = v * 10 + (c - '0');
        }
    }
    return p;
}

void extended(std::vector<int>& codes, int second) {
    codes.push_back(0);
    codes.push_back(second);
}

void plain(std::vector<int>& codes, unsigned char c) {
    if (c == 0) extended(codes, kNulSecondCode);
    else codes.push_back(c == 0x7F ? 8 : c);  // the terminal's Backspace is DEL
}

bool in_range(char c, int low, int high) {
    const auto u = static_cast<unsigned char>(c);
    return u >= low && u <= high;
}

// The sequence that starts with Esc and "[" or "O" at the front of `s`:
// queues its key and returns the bytes used, or 0 while it may still go on.
std::size_t decode_sequence(std::string_view s, bool timed_out, std::vector<int>& codes) {
    const bool csi = s[1] == '[';
    const auto lone_esc = [&] {
        codes.push_back(27);
        return std::size_t{1};  // the rest is taken as typed
    };
    // Alt with "[" or "O" sends just these two bytes.
    if (s.size() == 2) {
        if (!timed_out) return 0;
        extended(codes, pc::alt_code(s[1]));
        return 2;
    }
    // The Linux console's F1..F5: Esc [ [ A..E.
    if (csi && s[2] == '[') {
        if (s.size() == 3) return timed_out ? lone_esc() : 0;
        if (in_range(s[3], 'A', 'E')) extended(codes, pc::extended_code(function_key(s[3] - 'A' + 1), {}));
        return 4;
    }
    // Parameters, intermediates, then one final byte 0x40..0x7E (or rxvt's "$").
    std::size_t j = 2;
    while (j < s.size() && in_range(s[j], 0x30, 0x3F)) ++j;
    while (j < s.size() && in_range(s[j], 0x20, 0x2F) && s[j] != '$') ++j;
    if (j >= s.size()) return timed_out ? lone_esc() : 0;
    const char final = s[j];
    if (final != '$' && !in_range(final, 0x40, 0x7E)) return lone_esc();  // not a sequence after all

    const Params p = parse_params(s.substr(2, j - 2));
    Named k;
    if (csi && (final == '~' || final == '^' || final == '$' || final == '@')) {
        k = tilde_key(p.value[0]);
        k.mods = k.mods | rxvt_final(final);
        if (p.count >= 2) k.mods = k.mods | modifier_parameter(p.value[1]);
    } else {
        k = letter_key(final, csi);
        // xterm: CSI 1 ; m A. Older ones: SS3 m A.
        const int at = csi ? 1 : p.count - 1;
        if (at >= 0 && at < p.count) k.mods = k.mods | modifier_parameter(p.value[at]);
    }
    if (k.known)
        if (const int code = pc::extended_code(k.key, k.mods)) extended(codes, code);
    return j + 1;  // unknown sequences are swallowed whole
}

}  // namespace

std::size_t decode_keys(std::string_view b, bool timed_out, std::vector<int>& codes) {
    std::size_t i = 0;
    while (i < b.size()) {
        if (b[i] != kEsc) {
            plain(codes, static_cast<unsigned char>(b[i]));
            ++i;
            continue;
        }
        // b[i] is Esc. What follows decides; wait for it unless time is up.
        if (i + 1 >= b.size()) {
            if (!timed_out) return i;
            codes.push_back(27);
            ++i;
            continue;
        }
        const char next = b[i + 1];
        if (next == '[' || next == 'O') {
            const std::size_t used = decode_sequence(b.substr(i), timed_out, codes);
            if (used == 0) return i;
            i += used;
            continue;
        }
        // Alt with a key sends Esc and the key's character. Esc Esc is the
        // Esc key, and the second Esc starts whatever comes next.
        if (next != kEsc)
            if (const int code = pc::alt_code(static_cast<unsigned char>(next))) {
                extended(codes, code);
                i += 2;
                continue;
            }
        codes.push_back(27);
        ++i;
    }
    return i;
}

}  // namespace console::detail
