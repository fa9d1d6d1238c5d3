// The page keys typed as a person types them at a terminal: an extended key
// counts by its second code, so F7 (0 65) is "A", Shift+F3 (0 86) is "V",
// Ctrl+PgDn (0 118, "v") is "V" too, and Alt+] (0 27) is Esc.
#include "pty.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

const std::string kDrivers = DRIVERS_DIR;
const std::string kGoAhead = "Esc aborts or press a key ...";
constexpr int kPause = 150;  // the key wait has turned echo off by then

const std::string kF7 = "\x1b[18~";
const std::string kShiftF3 = "\x1b[1;2R";         // xterm
const std::string kShiftF3Rxvt = "\x1b[25~";      // rxvt and the Linux console
const std::string kCtrlPgDn = "\x1b[6;5~";
const std::string kAltRightBracket = "\x1b]";

using TempDir = testsupport::TempFolder;

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The page and screen calls made after the first page's prompt was drawn.
std::vector<std::string> PageCallsAfterThePrompt(const std::vector<std::string>& trace) {
    const std::string prompt = "\"" + kGoAhead + "\")";
    auto line = trace.begin();
    while (line != trace.end() && !(line->starts_with("outtextxy(") && line->ends_with(prompt))) ++line;
    EXPECT_NE(trace.end(), line) << "the page prompt was never drawn";
    std::vector<std::string> calls;
    for (; line != trace.end(); ++line)
        for (const char* call : {"setactivepage(", "setvisualpage(", "cleardevice(", "closegraph("})
            if (line->starts_with(call)) calls.push_back(*line);
    return calls;
}

TEST(PageKeys, ModifiedKeysSelectPagesAndAltBracketAborts) {
    TempDir dir;
    const std::filesystem::path trace = dir.path / "trace.txt";
    pty::Options o;
    o.argv = {KALEIDO_EXE, kDrivers + "PRINTER",
              "(dir=" + dir.path.string() + ",trace=" + trace.string() + ")", "4"};
    o.steps = {pty::after(kGoAhead, "x", kPause),
               pty::after("READY ", kF7 + "3" + kShiftF3 + "1" + kShiftF3Rxvt + "2" + kCtrlPgDn + "4" +
                                        "A" + kF7 + "5", kPause),
               pty::send(kAltRightBracket, kPause)};
    const pty::Result r = pty::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_code);
    // The first page waited through every page key and was aborted.
    EXPECT_NE(std::string::npos,
              pty::plain(r.terminal).find("\"Status report after InitGraph\" READY ABORTED.\n"))
        << pty::plain(r.terminal);
    // A page key reads one key code: after "A", F7's 0 selects nothing and
    // its second code is read as "A" again, which takes the 5.
    const std::vector<std::string> expected = {"setactivepage(3)", "setvisualpage(1)", "setvisualpage(2)",
                                               "setvisualpage(4)", "setactivepage(5)", "closegraph()"};
    EXPECT_EQ(expected, PageCallsAfterThePrompt(Lines(trace)));
}

TEST(PageKeys, AltBracketAtTheGoAheadPromptEndsLikeEsc) {
    pty::Options o;
    o.argv = {KALEIDO_EXE, kDrivers + "MEMORY", "1"};
    o.stdout_to = pty::Output::File;
    o.steps = {pty::after(kGoAhead, kAltRightBracket, kPause)};
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(kGoAhead, r.terminal);  // no line end: graphics never started
    EXPECT_TRUE(r.stdout_text.ends_with("Mode 1: 640 x 480, 16 colours\n\n")) << r.stdout_text;
}

}  // namespace
