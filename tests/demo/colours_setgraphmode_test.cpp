// The graphics / text mode round trip end to end: the page's program under a
// pseudo-terminal, its text lines on the terminal, extended keys read whole
// at both prompts, and graphics restored as start-up left it.
#include "pty.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Index of the first line at or after `from` equal to `line`, or starting
// with it when `prefix`; lines.size() when none.
std::size_t Find(const std::vector<std::string>& lines, const std::string& line, std::size_t from,
                 bool prefix = false) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (prefix ? lines[i].rfind(line, 0) == 0 : lines[i] == line) return i;
    return lines.size();
}

TEST(ModeSwitchPage, RoundTripThroughTheTextScreen) {
    const testsupport::TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string trace = dir / "trace.txt";

    pty::Options o;
    o.argv = {CHILD, DRIVERS_DIR "MEMORY.BGI", "(trace=" + trace + ")", "1"};
    o.steps = {
        pty::after("Esc aborts or press a key ...", "g"),
        // F1 for text mode: 0 and 59.
        pty::send("\x1bOP", 400),
        // Up to go back: 0 and 72.
        pty::after("Press any key to go back to graphics ...", "\x1b[A", 200),
        pty::send("z", 400),  // the page's prompt
        pty::send("y", 400),  // read by the program after the page
    };
    const pty::Result r = pty::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_code);
    const std::string screen = pty::plain(r.terminal);
    EXPECT_NE(std::string::npos,
              screen.find("Now you are in text mode.\nPress any key to go back to graphics ..."))
        << screen;
    // Had either extended key been read by halves, its second code would
    // have answered the next prompt and "z" would be left over.
    EXPECT_NE(std::string::npos, screen.find("NEXT=121")) << screen;

    const auto t = ReadLines(trace);
    const std::size_t graphicsText =
        Find(t, "outtextxy(318, 226, \"Now you are in graphics mode\")", 0);
    const std::size_t prompt = Find(t, "outtextxy(319, 469, \"Press any key for text mode ...\")", graphicsText);
    const std::size_t restore = Find(t, "restorecrtmode()", prompt);
    const std::size_t mode = Find(t, "setgraphmode(1)", restore);
    const std::size_t writeMode = Find(t, "setwritemode(0)", mode);
    const std::size_t active = Find(t, "setactivepage(0)", writeMode);
    const std::size_t visual = Find(t, "setvisualpage(0)", active);
    const std::size_t title = Find(t, "outtextxy(319, 2, \"SetGraphMode / RestoreCrtMode demo\")", visual);
    const std::size_t back = Find(t, "outtextxy(318, 226, \"Back in graphics mode ...\")", title);
    EXPECT_LT(back, t.size()) << "round trip in order: " << graphicsText << " " << prompt << " " << restore
                              << " " << mode << " " << writeMode << " " << active << " " << visual << " "
                              << title;
    // The palette goes back in as start-up loads it: MEMORY's title has no
    // " 16 ", so the colour table is applied entry by entry.
    const std::size_t palette = Find(t, "setrgbpalette(0, 0, 0, 0)", mode);
    EXPECT_LT(palette, writeMode);
    EXPECT_LT(Find(t, "setrgbpalette(15, 63, 63, 63)", palette), writeMode);
    // Only one round trip.
    EXPECT_EQ(t.size(), Find(t, "restorecrtmode()", restore + 1));

    std::remove(trace.c_str());
}

}  // namespace
