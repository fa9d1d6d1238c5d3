// The trace lines that the page frame writes, worked out from its geometry:
// heading at the top, frame, drawing viewport, status bar at the bottom, all
// measured with the default font's "M" (8 pixels high at size 1).
#pragma once

#include <string>
#include <vector>

namespace frametest {

struct Screen {
    int maxx, maxy, maxcolor;
    int th = 8;
};

inline std::string Q(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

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

}  // namespace frametest
