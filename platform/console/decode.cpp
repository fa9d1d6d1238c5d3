// The terminal's bytes to PC key codes. Covers what xterm and the terminals
// that follow it, rxvt, the Linux console, tmux and screen send for the keys
// the programs know, alone and with Shift, Ctrl and Alt; every other
// sequence, the terminal's replies among them, is no key.
#include "internal.h"
#include "pc_keys.h"

#include <algorithm>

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

bool in_range(char c, int low, int high) {
    const auto u = static_cast<unsigned char>(c);
    return u >= low && u <= high;
}

bool number_or_semicolon(char c) { return c == ';' || in_range(c, '0', '9'); }

// Where a cursor position report ("row ; column R") and F3 with a modifier
// ("1 ; m R", xterm) meet, the cursor would be in the top row, columns 2 to
// 16. Only there is the sequence taken as the key: a report nobody asked for
// elsewhere is dropped, and whoever asks for the cursor takes its answer
// before this table sees it (see set_reply_filter).
bool could_be_f3(const Params& p) {
    return p.count == 0 || (p.count == 2 && p.value[0] == 1 && p.value[1] >= 2 && p.value[1] <= 16);
}

bool append(std::vector<int>& codes, const Named& k) {
    if (!k.known) return false;
    if (const int code = pc::extended_code(k.key, k.mods)) extended(codes, code);
    return true;
}

}  // namespace

bool sequence_key(std::string_view s, std::vector<int>& codes) {
    if (s.size() < 3) return false;
    const bool csi = s[1] == '[';
    const char final = s.back();
    // The Linux console's F1..F5: Esc [ [ A..E.
    if (csi && s[2] == '[')
        return s.size() == 4 && in_range(final, 'A', 'E') && append(codes, named(function_key(final - 'A' + 1)));
    // Keys send numbers and ";" only. A private marker ("?", ">", ...), a
    // sub-parameter or an intermediate byte is a reply or a report.
    const std::string_view text = s.substr(2, s.size() - 3);
    if (!std::all_of(text.begin(), text.end(), number_or_semicolon)) return false;
    const Params p = parse_params(text);
    Named k;
    if (csi && (final == '~' || final == '^' || final == '$' || final == '@')) {
        k = tilde_key(p.value[0]);
        k.mods = k.mods | rxvt_final(final);
        if (p.count >= 2) k.mods = k.mods | modifier_parameter(p.value[1]);
        return append(codes, k);
    }
    if (csi && final == 'R' && !could_be_f3(p)) return false;
    // rxvt's Shift with the arrows has no numbers.
    if (csi && in_range(final, 'a', 'd') && p.count > 0) return false;
    k = letter_key(final, csi);
    // xterm: CSI 1 ; m A. Older ones: SS3 m A.
    const int at = csi ? 1 : p.count - 1;
    if (at >= 0 && at < p.count) k.mods = k.mods | modifier_parameter(p.value[at]);
    return append(codes, k);
}

void plain_key(unsigned char c, std::vector<int>& codes) {
    if (c == 0) extended(codes, kNulSecondCode);
    else codes.push_back(c == 0x7F ? 8 : c);  // the terminal's Backspace is DEL
}

// --- the bytes as they come ---

namespace {

// Nothing after an Esc for this long: it is the Esc key.
constexpr auto kLoneEsc = std::chrono::milliseconds(50);
// A sequence begun waits this long after its last byte for the rest.
constexpr auto kSequenceHold = std::chrono::milliseconds(100);
// The older mouse report's start; no key sends it.
constexpr std::string_view kLegacyMouse = "\x1b[M";
// A sequence that long with no end (a string, most likely) is dropped at once.
constexpr std::size_t kMostHeld = 1 << 20;

}  // namespace

KeyBytes& terminal_bytes() {
    // Never destroyed: exit procedures may still wait for keys at the end.
    static auto* bytes = new KeyBytes;
    return *bytes;
}

void KeyBytes::add(std::string_view bytes, Clock::time_point now) {
    if (bytes.empty()) return;
    held_.append(bytes);
    last_byte_ = now;
}

void KeyBytes::expect_replies(Clock::time_point end) { replies_until_ = end; }

std::optional<Clock::time_point> KeyBytes::settles() const {
    if (held_.empty()) return std::nullopt;
    // What decode leaves is a lone Esc or a sequence begun, to the end.
    return std::max(last_byte_ + (held_.size() == 1 ? Clock::duration(kLoneEsc) : kSequenceHold), replies_until_);
}

void KeyBytes::decode(Clock::time_point now, std::vector<int>& codes, std::vector<TerminalMouse>* mouse) {
    const auto report = [&](const std::optional<TerminalMouse>& m) {
        if (m && mouse) mouse->push_back(*m);
    };
    // While a query waits for its answer, an Esc or a sequence begun is most
    // likely the answer's start: they wait at least until its window ends.
    const auto waited = [&](Clock::duration hold) { return now >= std::max(last_byte_ + hold, replies_until_); };
    const std::string_view b = held_;
    std::size_t i = 0;
    while (i < b.size()) {
        if (b[i] != kEsc) {
            plain_key(static_cast<unsigned char>(b[i]), codes);
            ++i;
            continue;
        }
        if (i + 1 == b.size()) {
            if (!waited(kLoneEsc)) break;
            codes.push_back(27);
            ++i;
            continue;
        }
        const char next = b[i + 1];
        if (introducer(next)) {
            const Escape e = escape_at(b.substr(i));
            if (e.kind == Escape::Partial && e.size < kMostHeld && !waited(kSequenceHold)) break;
            if (e.kind == Escape::Control && b.substr(i, e.size) == kLegacyMouse) {
                // The older mouse report: three bytes of any value follow.
                if (b.size() - i < kLegacyMouse.size() + 3) {
                    if (!waited(kSequenceHold)) break;
                    i = b.size();  // broken off: dropped
                    continue;
                }
                report(legacy_mouse_report(b.substr(i + kLegacyMouse.size(), 3)));
                i += kLegacyMouse.size() + 3;
                continue;
            }
            if (e.kind == Escape::Control) {
                const std::string_view sequence = b.substr(i, e.size);
                std::optional<TerminalMouse> m;
                if (sgr_mouse_report(sequence, m)) report(m);
                else if (!(sequence[1] == '[' && reply_taken(sequence))) sequence_key(sequence, codes);
            } else if (e.size == 2 && e.kind != Escape::String) {
                // Esc and an introducer with nothing of a sequence after
                // them is what Alt with that key sends.
                extended(codes, pc::alt_code(static_cast<unsigned char>(next)));
            }
            // Replies, strings and sequences broken off or never finished
            // are dropped whole.
            i += e.size;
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
    held_.erase(0, i);
}

}  // namespace console::detail
