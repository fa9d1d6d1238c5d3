// The terminal's mouse reports, asked for by the terminal device while it
// shows graphics: SGR reports (mode 1006), and the older three-byte form a
// terminal without mode 1006 sends instead. Every report is taken whole off
// the input; only presses, releases and moves say anything to the programs.
#include "internal.h"

namespace console::detail {
namespace {

// The button code's parts, as both forms share them.
constexpr int kButtonBits = 3, kNoButton = 3;
constexpr int kMotion = 32, kWheel = 64, kMoreButtons = 128;

// The mask of the button in the code's low bits: left, middle, right.
int button_of(int code) {
    switch (code & kButtonBits) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 2;
    default: return 0;
    }
}

// What a report with button code `code` at (col, row), counted from 0,
// says; `release` for the SGR form's final "m".
std::optional<TerminalMouse> event_of(int code, bool release, int col, int row) {
    if (code & (kWheel | kMoreButtons)) return std::nullopt;
    TerminalMouse m;
    m.col = col < 0 ? 0 : col;
    m.row = row < 0 ? 0 : row;
    if (code & kMotion) {
        m.kind = TerminalMouse::Move;
    } else if (release || (code & kButtonBits) == kNoButton) {
        // The older form says "released" without saying which.
        m.kind = TerminalMouse::Release;
        m.button = release && (code & kButtonBits) != kNoButton ? button_of(code) : 7;
    } else {
        m.kind = TerminalMouse::Press;
        m.button = button_of(code);
    }
    return m;
}

}  // namespace

bool sgr_mouse_report(std::string_view s, std::optional<TerminalMouse>& event) {
    event.reset();
    if (s.size() < 4 || s[1] != '[' || s[2] != '<' || (s.back() != 'M' && s.back() != 'm')) return false;
    int value[3] = {0, 0, 0};
    int count = 1;
    for (char c : s.substr(3, s.size() - 4)) {
        if (c == ';') {
            if (++count > 3) return true;  // a report, but not of this shape
        } else if (c >= '0' && c <= '9') {
            int& v = value[count - 1];
            if (v < 100000) v = v * 10 + (c - '0');
        } else {
            return true;
        }
    }
    if (count == 3) event = event_of(value[0], s.back() == 'm', value[1] - 1, value[2] - 1);
    return true;
}

std::optional<TerminalMouse> legacy_mouse_report(std::string_view b) {
    if (b.size() != 3) return std::nullopt;
    const auto at = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(b[i])); };
    if (at(0) < 32) return std::nullopt;
    return event_of(at(0) - 32, false, at(1) - 33, at(2) - 33);
}

}  // namespace console::detail
