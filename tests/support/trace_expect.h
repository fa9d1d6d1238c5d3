// Trace lines as the library's trace writes them, for tests that work out
// the expected calls of a run: texts quoted, calls with their arguments, and
// the lines the program's page frame writes, from its geometry (heading at
// the top, frame, drawing viewport, status bar at the bottom, all measured
// with the default font's "M", 8 pixels high at size 1).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace traceexpect {

// A text as the trace writes it: in quotes, with quote and backslash escaped
// and bytes outside printable ASCII as \xNN.
inline std::string Q(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7E) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// One argument of a trace line: an integer, or a text, quoted.
struct Arg {
    std::string text;
    template <typename T>
        requires std::is_integral_v<T>
    Arg(T v) : text(std::to_string(v)) {}
    Arg(const char* s) : text(Q(s)) {}
    Arg(const std::string& s) : text(Q(s)) {}
};

// An argument already formatted (an image, an array).
inline Arg Raw(const std::string& text) {
    Arg a(0);  // then replaced whole
    a.text = text;
    return a;
}

// One trace line: name(arg, arg, ...).
inline std::string Call(std::string_view name, std::initializer_list<Arg> args = {}) {
    std::string out(name);
    out += '(';
    bool first = true;
    for (const Arg& a : args) {
        if (!first) out += ", ";
        out += a.text;
        first = false;
    }
    return out + ')';
}

// --- the page frame ---

struct Screen {
    int maxx, maxy, maxcolor;
    int th = 8;
};

inline void Add(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

inline std::string DrawingViewPort(const Screen& s) {
    return "setviewport(1, " + std::to_string(s.th + 5) + ", " + std::to_string(s.maxx - 1) +
           ", " + std::to_string(s.maxy - (s.th + 5)) + ", 1)";
}

inline std::vector<std::string> OpenLines(const Screen& s, const std::string& title) {
    const std::string top = std::to_string(s.th + 4);
    const std::string bottom = std::to_string(s.maxy - (s.th + 4));
    const std::string mc = std::to_string(s.maxcolor);
    return {
        "setcolor(" + mc + ")",
        "cleardevice()",
        "settextstyle(0, 0, 1)",
        "settextjustify(1, 2)",
        "setviewport(0, 0, " + std::to_string(s.maxx) + ", " + std::to_string(s.maxy) + ", 1)",
        "outtextxy(" + std::to_string(s.maxx / 2) + ", 2, " + Q(title) + ")",
        "textheight(\"M\") -> " + std::to_string(s.th),
        "setviewport(0, " + top + ", " + std::to_string(s.maxx) + ", " + bottom + ", 1)",
        "setcolor(" + mc + ")",
        "setlinestyle(0, 0, 1)",
        "getviewsettings() -> {0, " + top + ", " + std::to_string(s.maxx) + ", " + bottom + ", 1}",
        "rectangle(0, 0, " + std::to_string(s.maxx) + ", " +
            std::to_string(s.maxy - 2 * (s.th + 4)) + ")",
        DrawingViewPort(s),
    };
}

inline std::vector<std::string> StatusLines(const Screen& s, const std::string& text) {
    const std::string barTop = std::to_string(s.maxy - (s.th + 4));
    const std::string corners =
        "0, " + barTop + ", " + std::to_string(s.maxx) + ", " + std::to_string(s.maxy);
    return {
        "setviewport(0, 0, " + std::to_string(s.maxx) + ", " + std::to_string(s.maxy) + ", 1)",
        "setcolor(" + std::to_string(s.maxcolor) + ")",
        "settextstyle(0, 0, 1)",
        "settextjustify(1, 2)",
        "setlinestyle(0, 0, 1)",
        "setfillstyle(0, 0)",
        "textheight(\"M\") -> " + std::to_string(s.th),
        "bar(" + corners + ")",
        "rectangle(" + corners + ")",
        "outtextxy(" + std::to_string(s.maxx / 2) + ", " + std::to_string(s.maxy - (s.th + 2)) +
            ", " + Q(text) + ")",
        DrawingViewPort(s),
    };
}

// The prompt of a page left with an ordinary key (no page keys on the way).
inline std::vector<std::string> WaitLines(const Screen& s) {
    std::vector<std::string> lines = StatusLines(s, "Esc aborts or press a key ...");
    lines.push_back("cleardevice()");
    return lines;
}

// The drawing viewport as getviewsettings reports it.
inline std::string DrawingViewSettings(const Screen& s) {
    return "getviewsettings() -> {1, " + std::to_string(s.th + 5) + ", " +
           std::to_string(s.maxx - 1) + ", " + std::to_string(s.maxy - (s.th + 5)) + ", 1}";
}

}  // namespace traceexpect
