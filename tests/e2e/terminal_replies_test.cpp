// KALEIDO on the terminal device, with a terminal that answers its queries
// as a slow link delivers them: in pieces, cut anywhere, with reports nobody
// asked for among them. No byte of them may reach the program as a key: the
// first page stays up until a person's key ends the run.
#include "pty.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

const std::string kDrivers = DRIVERS_DIR;
const std::string kGoAhead = "Esc aborts or press a key ...";
const std::string kPrompt = "outtextxy(319, 469, \"" + kGoAhead + "\")";
constexpr std::string_view kTake = "\x1b[?1049h";
constexpr int kPause = 150;  // the key wait has turned echo off by then

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(TerminalReplies, AnswersInPiecesNeverBecomeKeys) {
    testsupport::TempFolder dir;
    const std::filesystem::path trace = dir.path / "trace.txt";
    pty::Options o;
    o.argv = {KALEIDO_EXE, kDrivers + "WIN256", "(term=symbols,trace=" + trace.string() + ")", "3"};
    o.cwd = dir.path.string();
    o.env = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "TERM=xterm"};
    o.timeout_ms = 60000;  // a whole start of the program under the sanitizers
    // No pixel size from the kernel: KALEIDO asks for the cell and area sizes
    // and the device attributes. The answers come at 0, 20, 50, 100 and
    // 300 ms, one cut right after its Esc, with a colour report, a version
    // string, the secondary attributes and a cursor report nobody asked for.
    o.steps = {
        pty::after(kGoAhead, "x", kPause),
        pty::after("\x1b[16t\x1b[14t\x1b[c", "\x1b"),
        pty::send("[6;16;8t\x1b]11;rgb:0000/", 20),
        pty::send("0000/0000\x1b\\\x1b[4;400;640t\x1b[?62;", 30),
        pty::send("4;22c\x1bP>|term 1.0\x1b\\", 50),
        pty::send("\x1b[>0;276;0c\x1b]11;rgb:ffff/ffff/ffff\x07\x1b[24;80R", 200),
        // Long enough for any key that leaked to have moved the page on.
        pty::send("", 1500),
        pty::send("\x1b"),
    };
    const pty::Result r = pty::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(static_cast<int>(o.steps.size()), r.steps_done) << "the run ended before the Esc";
    EXPECT_EQ(0, r.exit_code) << pty::plain(r.terminal).substr(0, 2000);
    // The first page was drawn on the terminal...
    const std::size_t take = r.terminal.find(kTake);
    ASSERT_NE(std::string::npos, take);
    EXPECT_NE(std::string::npos, r.terminal.find("\x1b[1;", take));
    // ...and stayed up for the one key the run got: its prompt was drawn
    // once, and the Esc ended the run there.
    const std::string calls = Read(trace);
    EXPECT_NE(std::string::npos, calls.find("Status report after InitGraph")) << calls;
    EXPECT_EQ(1u, Count(calls, kPrompt)) << calls;
    EXPECT_TRUE(calls.ends_with("closegraph()\n")) << calls.substr(calls.size() - std::min<std::size_t>(calls.size(), 500));
}

}  // namespace
