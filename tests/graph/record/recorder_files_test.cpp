// The recording's file: its final name holds what it held until the
// recording is finished, and a recording that cannot be written says why and
// leaves nothing behind.
#include "fixture.h"
#include "record_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace recordtest;
using coretest::TempDir;
using coretest::read_bytes;
using coretest::write_bytes;
using graph::detail::GifRecorder;
namespace fs = std::filesystem;

// Sorted because directory iteration order is unspecified, so callers can compare with a literal
// list. Only the top level is listed, and a symlink appears under its own name even when its
// target is absent.
std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A repeatable picture per seed: unsigned arithmetic wraps by definition, and each pixel takes
// bits 16 to 23 because the low bits of such a generator repeat quickly. Noise over 256 colours
// hardly compresses, so each frame costs the file roughly its 64,000 pixels.
Screen noise(int seed) {
    Screen s(320, 200, 256);
    unsigned x = static_cast<unsigned>(seed) * 2654435761u + 1;
    for (auto& p : s.pixels) {
        x = x * 1103515245u + 12345u;
        p = static_cast<std::uint8_t>(x >> 16);
    }
    return s;
}

TEST(RecorderFiles, TheFinalNameKeepsWhatItHeldUntilTheRecordingIsFinished) {
    TempDir dir;
    const std::string path = dir / "run.gif";
    write_bytes(path, "the previous recording");
    GifRecorder rec;
    ASSERT_TRUE(rec.start(path));
    // The frame only points into the temporary Screen, which lives until the end of this full
    // expression, so its pixels are valid during the call and not after it.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(rec.frame(noise(i).frame(i * 100)));
    EXPECT_EQ("the previous recording", read_bytes(path));
    ASSERT_TRUE(rec.finish(at_ms(600)));
    const giftest::Gif gif = giftest::read_gif(path);
    ASSERT_EQ("", gif.error);
    EXPECT_EQ(5u, gif.frames.size());
    // Nothing else is left in the folder.
    EXPECT_EQ(std::vector<std::string>{"run.gif"}, names_in(dir.path()));
    // The mask is 0777, so set-id and sticky bits do not take part in the comparison.
    EXPECT_EQ(fs::perms(0644), fs::status(path).permissions() & fs::perms::all);
}

TEST(RecorderFiles, AnAbandonedRecordingLeavesTheNameAsItWas) {
    TempDir dir;
    write_bytes(dir / "run.gif", "old");
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif"));
    ASSERT_TRUE(rec.frame(noise(1).frame(0)));
    // A new start abandons the recording under way.
    ASSERT_TRUE(rec.start(dir / "other.gif"));
    ASSERT_TRUE(rec.frame(noise(2).frame(0)));
    rec.abandon();
    EXPECT_FALSE(rec.recording());
    EXPECT_EQ("old", read_bytes(dir / "run.gif"));
    EXPECT_EQ(std::vector<std::string>{"run.gif"}, names_in(dir.path()));
    {
        // The inner scope makes the destructor run before the folder is checked below.
        GifRecorder dropped;  // destroyed unfinished
        ASSERT_TRUE(dropped.start(dir / "run.gif"));
        ASSERT_TRUE(dropped.frame(noise(3).frame(0)));
    }
    EXPECT_EQ("old", read_bytes(dir / "run.gif"));
    EXPECT_EQ(std::vector<std::string>{"run.gif"}, names_in(dir.path()));
}

TEST(RecorderFiles, NoFrameNoFile) {
    TempDir dir;
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif"));
    // Finishing without a single frame counts as success, yet creates no file.
    EXPECT_TRUE(rec.finish(at_ms(1000)));
    EXPECT_TRUE(names_in(dir.path()).empty());
}

TEST(RecorderFiles, ANameThatCannotTakeTheRecordingIsRefusedAtTheStart) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    write_bytes(dir / "target.gif", "t");
    // The first argument is the target, which is never created, so the link dangles.
    fs::create_symlink(dir / "gone.gif", dir / "link.gif");
    const std::pair<std::string, std::string> cases[] = {
        {dir / "missing/run.gif", "No such file or directory"},
        {dir / "folder", "a folder, not a file"},
        {dir / "link.gif", "a link to nothing"},
        {dir / "target.gif/run.gif", "Not a directory"},
        {dir / "folder/", "not a file name"},
        {"", "not a file name"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        // A recorder per case, so that one case's standing failure cannot pass for the next one's.
        GifRecorder rec;
        EXPECT_FALSE(rec.start(path));
        EXPECT_EQ(why, rec.error());
        EXPECT_FALSE(rec.recording());
        EXPECT_FALSE(rec.frame(noise(0).frame(0)));  // the failure stands
        EXPECT_FALSE(rec.finish(at_ms(100)));
    }
    EXPECT_EQ((std::vector<std::string>{"folder", "link.gif", "target.gif"}), names_in(dir.path()));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_EQ("t", read_bytes(dir / "target.gif"));
}

// A disk that fills up in the middle of the run, as a file size limit in a
// child process: the recording fails with the reason and leaves nothing,
// neither at its name nor beside it, and the old file stays.
TEST(RecorderFiles, AFullDiskFailsTheRecordingAndLeavesNothingBehind) {
    TempDir dir;
    const std::string path = dir / "run.gif";
    write_bytes(path, "old");
    // The signal setting and the size limit stay in the child. It reports through its exit code,
    // 10 to 13 naming the step that went wrong, and _exit runs no destructors, so the folder
    // checked at the end shows what the failure itself cleaned up.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The default action of SIGXFSZ ends the process; ignored, the write past the limit fails
        // with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // Three noise frames hold 192,000 pixels and four hold 256,000, so the limit falls well
        // within the 20 frames offered.
        const rlimit small{200000, 200000};
        ::setrlimit(RLIMIT_FSIZE, &small);
        GifRecorder rec;
        if (!rec.start(path)) ::_exit(10);
        bool failed = false;
        for (int i = 0; i < 20 && !failed; ++i) failed = !rec.frame(noise(i).frame(i * 100));
        if (!failed) failed = !rec.finish(at_ms(5000));
        if (!failed) ::_exit(11);
        if (rec.error() != "File too large") ::_exit(12);
        if (rec.recording()) ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    // The exit code means something only after a normal exit, so a child killed by a signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ("old", read_bytes(path));
    EXPECT_EQ(std::vector<std::string>{"run.gif"}, names_in(dir.path()));
}

}  // namespace
