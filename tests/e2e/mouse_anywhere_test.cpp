// A classic mouse program headless: no terminal, no display, the memory
// device, and the mouse given in keys= with a person's pauses. Its press,
// release and pointer come out in the mode's pixels, and the line it draws
// between them is in its last frame.
#include "golden.h"
#include "pty.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using Folder = testsupport::TempFolder;

pty::Result RunHeadless(const Folder& dir, const std::string& keys) {
    pty::Options o;
    o.argv = {MOUSE_ANYWHERE};
    o.cwd = dir.path.string();
    o.env = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
             "DOSGRAPH_SETTINGS=screen=memory,png=" + (dir.path / "last.png").string() + ",keys=" + keys};
    o.no_tty = true;
    o.stdout_to = pty::Output::Pipe;
    o.stderr_to = pty::Output::Pipe;
    o.timeout_ms = 30000;
    return pty::run(o);
}

bool White(const golden::Image& image, int x, int y) {
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                static_cast<std::size_t>(x));
    return image.rgb[at] == 255 && image.rgb[at + 1] == 255 && image.rgb[at + 2] == 255;
}

TEST(MouseItems, DriveAMouseProgramWithoutAScreen) {
    Folder dir;
    // Moved, pressed, dragged and let go a tenth of a second apart; the
    // last move lies outside the mode and is kept at its edge.
    const auto start = std::chrono::steady_clock::now();
    const pty::Result r = RunHeadless(dir, "{mouse 5 5 0}{wait 300}{mouse 100 50 0}{wait 100}{mouse 100 50 1}"
                                           "{wait 100}{mouse 300 200 1}{wait 100}{mouse 300 200 0}"
                                           "{mouse 5000 9000 0}");
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_code) << r.stderr_text;
    EXPECT_EQ("down 100 50 up 300 200 at 639 479\n", r.stdout_text) << r.stderr_text;
    EXPECT_GE(took, std::chrono::milliseconds(550)) << "the pauses were not kept";
    golden::Image frame;
    ASSERT_TRUE(golden::read_png((dir.path / "last.png").string(), frame));
    EXPECT_TRUE(White(frame, 100, 50));
    EXPECT_TRUE(White(frame, 200, 125));
    EXPECT_TRUE(White(frame, 300, 200));
    EXPECT_FALSE(White(frame, 5, 5));
}

TEST(MouseItems, BadItemIsNamedAndTheRunEndsAsWithoutAMouse) {
    Folder dir;
    const pty::Result r = RunHeadless(dir, "{mouse 1 2}");
    ASSERT_FALSE(r.timed_out) << "a program polling the mouse alone waited for ever";
    EXPECT_NE(std::string::npos, r.stderr_text.find("a mouse item is {mouse X Y B}")) << r.stderr_text;
    EXPECT_EQ(1, r.exit_code);
    EXPECT_NE(std::string::npos, r.stderr_text.find("No mouse")) << r.stderr_text;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "last.png")) << "the frame was lost";
}

}  // namespace
