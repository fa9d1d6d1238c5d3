// The terminal's answers to queries travel on the keyboard's input, and so
// do reports nobody asked for (colours, versions, attributes). Some look like
// keys (a cursor report "ESC [ 1 ; 2 R" is Shift+F3), so whoever asked takes
// them before the key table sees them, and every other sequence is measured
// here by its shape so that it can be dropped whole.
#include "internal.h"
#include "terminal_modes.h"

namespace console::detail {
namespace {

ReplyFilter g_filter = nullptr;

constexpr char kEsc = 0x1B, kBel = 0x07, kCan = 0x18, kSub = 0x1A;

bool in_range(char c, int low, int high) {
    const auto u = static_cast<unsigned char>(c);
    return u >= low && u <= high;
}

bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!in_range(c, '0', '9')) return false;
    return true;
}

// Parameters, intermediates, one final byte 0x40..0x7E; from s[2] on.
Escape control(std::string_view s, bool csi) {
    // The Linux console's F1..F5: Esc [ [ and one letter.
    if (csi && s.size() > 2 && s[2] == '[') {
        if (s.size() == 3) return {Escape::Partial, 3};
        return in_range(s[3], 0x40, 0x7E) ? Escape{Escape::Control, 4} : Escape{Escape::Broken, 3};
    }
    std::size_t j = 2;
    while (j < s.size() && in_range(s[j], 0x30, 0x3F)) ++j;
    // rxvt ends its Shift keys with "$" after one number; elsewhere "$" is
    // an intermediate (the mode reports "CSI ... $ y").
    if (csi && j < s.size() && s[j] == '$' && digits(s.substr(2, j - 2))) return {Escape::Control, j + 1};
    if (csi)
        while (j < s.size() && in_range(s[j], 0x20, 0x2F)) ++j;
    if (j >= s.size()) return {Escape::Partial, s.size()};
    if (in_range(s[j], 0x40, 0x7E)) return {Escape::Control, j + 1};
    return {Escape::Broken, j};
}

// An OSC, DCS or APC string ends with BEL or ST (Esc \). Another Esc, CAN
// or SUB breaks it off, as terminals do.
Escape string(std::string_view s) {
    for (std::size_t k = 2; k < s.size(); ++k) {
        if (s[k] == kBel || s[k] == kCan || s[k] == kSub) return {Escape::String, k + 1};
        if (s[k] != kEsc) continue;
        if (k + 1 == s.size()) return {Escape::Partial, s.size()};
        if (s[k + 1] == '\\') return {Escape::String, k + 2};
        // Nothing in it: the introducer was a key with Alt.
        return k == 2 ? Escape{Escape::Broken, 2} : Escape{Escape::String, k};
    }
    return {Escape::Partial, s.size()};
}

}  // namespace

bool introducer(char c) { return c == '[' || c == 'O' || c == ']' || c == 'P' || c == '_'; }

Escape escape_at(std::string_view s) {
    if (s.size() < 3) return {Escape::Partial, s.size()};
    if (s[1] == '[' || s[1] == 'O') return control(s, s[1] == '[');
    return string(s);
}

bool reply_taken(std::string_view sequence) { return g_filter && g_filter(sequence.substr(2)); }

}  // namespace console::detail

namespace console {

using namespace detail;

void set_reply_filter(ReplyFilter filter) { g_filter = filter; }

bool query_terminal(std::string_view query, int timeout_ms, bool (*answered)()) {
    if (!terminal_usable()) return false;
    arm();
    // Without echo, or the answer would be shown as if typed.
    enter_key_mode();
    const auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
    terminal_bytes().expect_replies(until);
    bool ok = write_terminal(query, timeout_ms);
    while (ok && !answered()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) ok = false;
        else read_terminal(static_cast<int>(left));
    }
    // Answered (or given up on): an Esc from now on is a key again, and the
    // terminal goes back to what it was between key reads (line mode, unless
    // a graphics device holds the screen), whoever asks next.
    terminal_bytes().expect_replies(Clock::now());
    end_key_read();
    return ok;
}

}  // namespace console
