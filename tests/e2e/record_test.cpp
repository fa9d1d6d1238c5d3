// KALEIDO's runs recorded with record=FILE.gif on the memory driver, read
// back as a player would: whole runs, runs ended by a signal, and
// recordings that cannot be written.
#include "bad_input_support.h"
#include "gif_reader.h"
#include "signals_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <set>

namespace {

using namespace faults;

RunOptions Kaleido(const Folder& dir, const std::string& settings, std::vector<Action> actions) {
    RunOptions o;
    o.cwd = dir.path.string();
    o.argv = {kKaleido, kDrivers + "MEMORY", settings, "1"};  // 640 x 480, 16 colours
    o.out = Out::File;  // the terminal shows standard error alone, prompts included
    o.actions = std::move(actions);
    return o;
}

// A line of the terminal's output, which the terminal ends with "\r\n".
bool Said(const RunResult& r, const std::string& line) {
    return r.terminal.find(line + "\r\n") != std::string::npos && r.stdout_text.find(line) == std::string::npos;
}

// What every recording of a 640 x 480, 16-colour run holds, however it ended.
void ExpectAWholeRecording(const giftest::Gif& gif) {
    ASSERT_EQ("", gif.error);
    EXPECT_EQ("GIF89a", gif.signature);
    EXPECT_TRUE(gif.ends_with_trailer);
    EXPECT_EQ(0, gif.loop_count);
    EXPECT_EQ(640, gif.width);
    EXPECT_EQ(480, gif.height);
    EXPECT_EQ(16u, gif.global.size());
    ASSERT_FALSE(gif.frames.empty());
    EXPECT_EQ(640, gif.frames[0].width);
    EXPECT_EQ(480, gif.frames[0].height);
    std::set<std::uint32_t> colours;
    for (const auto& screen : giftest::screens(gif)) colours.insert(screen.begin(), screen.end());
    EXPECT_FALSE(colours.contains(giftest::kUncovered));
    EXPECT_FALSE(colours.contains(giftest::kBadIndex));
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GE(colours.size(), 2u);  // the pages drew something
    for (const giftest::Frame& f : gif.frames) {
        EXPECT_GE(f.delay, 2);
        EXPECT_TRUE(f.local.empty() || f.local.size() == 16u);
    }
}

// Four pages, a key every 400 ms, then Esc: a frame for each change the
// pages showed, lasting as long as it was shown in all.
TEST(Record, AShortRunOnTheMemoryDriver) {
    Folder dir;
    std::vector<Action> keys{Type(kGoAhead, "x", 150)};
    for (int i = 0; i < 3; ++i) keys.push_back(Type("", " ", 400));
    keys.push_back(Type("", "\x1b", 400));
    const auto started = std::chrono::steady_clock::now();
    const RunResult r = RunProgram(Kaleido(dir, "(record=run.gif)", keys));
    const auto wall = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(std::string::npos, r.terminal.find("Recording"));

    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ExpectAWholeRecording(gif);
    EXPECT_GE(gif.frames.size(), 5u);  // the mode's start and four pages at least
    const int total_ms = giftest::total_delay(gif) * 10;
    EXPECT_GE(total_ms, 4 * 400 - 300);  // the keys came 400 ms apart; the mode started after the first
    EXPECT_LE(total_ms, std::chrono::duration_cast<std::chrono::milliseconds>(wall).count());
    // Later frames hold only what changed, and some page leaves part of the screen alone.
    bool smaller = false;
    for (std::size_t i = 1; i < gif.frames.size(); ++i)
        smaller = smaller || gif.frames[i].width * gif.frames[i].height < 640 * 480;
    EXPECT_TRUE(smaller);
    EXPECT_EQ(std::vector<std::filesystem::path>{dir.path / "run.gif"}, dir.files());
}

// SIGTERM in the middle of a page: the run ends through its exit
// procedures, and the recording of what was shown is whole.
TEST(Record, ARunEndedBySigtermLeavesAWholeRecording) {
    Folder dir;
    const RunResult r =
        RunProgram(Kaleido(dir, "(record=run.gif)", {Type(kGoAhead, "x", 150), Signal("", SIGTERM, 900)}));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(128 + SIGTERM, r.exit_code);
    EXPECT_TRUE(SameModes(r.before, r.after));
    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ExpectAWholeRecording(gif);
    EXPECT_GE(giftest::total_delay(gif), 50);
    EXPECT_EQ(std::vector<std::filesystem::path>{dir.path / "run.gif"}, dir.files());
}

// The reason at once, on standard error; the run goes on, and ends with
// the write error where it would have ended with 0.
TEST(Record, ARecordingThatCannotBeWrittenIsSaidAndEndsTheRunWith101) {
    Folder dir;
    {
        SCOPED_TRACE("no such folder");
        const RunResult r = RunProgram(Kaleido(dir, "(record=missing/run.gif)", {Type(kGoAhead, "\x1b", 150)}));
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(101, r.exit_code);
        EXPECT_TRUE(Said(r, "Recording missing/run.gif not written: No such file or directory")) << r.terminal;
        EXPECT_TRUE(r.stdout_text.ends_with("Mode 1: 640 x 480, 16 colours\n\n")) << r.stdout_text;
    }
    {
        SCOPED_TRACE("the disk fills up during the run");
        RunOptions o = Kaleido(dir, "(record=run.gif)", {Type(kGoAhead, "x", 150), Type("", " ", 400),
                                                         Type("", " ", 400), Type("", "\x1b", 400)});
        o.file_size_limit = 30000;
        const RunResult r = RunProgram(o);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(101, r.exit_code);
        EXPECT_TRUE(Said(r, "Recording run.gif not written: File too large")) << r.terminal;
    }
    {
        SCOPED_TRACE("a signal keeps its own exit code");
        const RunResult r = RunProgram(
            Kaleido(dir, "(record=missing/run.gif)", {Type(kGoAhead, "x", 150), Signal("", SIGTERM, 300)}));
        EXPECT_EQ(128 + SIGTERM, r.exit_code);
    }
    {
        SCOPED_TRACE("ROSTRUM");
        RunOptions o;
        o.cwd = dir.path.string();
        o.argv = {kRostrum, kDrivers + "MEMORY", "(record=missing/run.gif)"};
        o.err = Out::File;
        o.out = Out::File;
        const RunResult r = RunProgram(o);
        EXPECT_EQ(101, r.exit_code);
        // Like all of ROSTRUM's messages, on standard output.
        EXPECT_NE(std::string::npos,
                  r.stdout_text.find("Recording missing/run.gif not written: No such file or directory\n"))
            << r.stdout_text;
        EXPECT_EQ("", r.stderr_text);
    }
    EXPECT_TRUE(dir.files().empty());
}

}  // namespace
