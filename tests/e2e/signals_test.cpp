// Signals at every kind of moment: at the driver prompt, at the go-ahead
// prompt and in the middle of an animated page. The ending signals end the
// program through its exit procedures (terminal restored, graphics closed,
// output flushed, 128 + the signal); a crash signal sent from outside still
// gives the terminal back before the program dies of it.
#include "bad_input_support.h"
#include "pty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace {

using namespace faults;

bool WholePng(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return bytes.size() > 20 && bytes.starts_with("\x89PNG\r\n\x1a\n") &&
           bytes.compare(bytes.size() - 8, 4, "IEND") == 0;
}

enum class Moment { DriverPrompt, GoAhead, Animation };

const char* Name(Moment m) {
    switch (m) {
    case Moment::DriverPrompt: return "at the driver prompt";
    case Moment::GoAhead: return "at the go-ahead prompt";
    case Moment::Animation: return "during an animated page";
    }
    return "";
}

// KALEIDO brought to the moment, then `last` is done.
pty::Options At(Moment m, const Folder& dir, pty::Step last) {
    pty::Options o;
    o.timeout_ms = 30000;  // whole runs of the programs under the sanitizers
    o.cwd = dir.path.string();
    switch (m) {
    case Moment::DriverPrompt:
        o.argv = {kKaleido, "NONE", "1"};
        last.wait_for = "Enter full path to BGI driver: ";
        last.delay_ms = std::max(last.delay_ms, 100);
        o.steps = {last};
        break;
    case Moment::GoAhead:
        // Standard output in a file, to see that it was flushed at the end.
        o.argv = {kKaleido, kDrivers + "MEMORY", "1"};
        o.stdout_to = pty::Output::File;
        last.wait_for = kGoAhead;
        last.delay_ms = 150;
        o.steps = {last};
        break;
    case Moment::Animation:
        o.argv = {kKaleido, kDrivers + "PRINTER", "(dir=out)", "4"};
        o.steps = {pty::after(kGoAhead, "x", 150), pty::after("\"Status report", "x", 300),
                     pty::after("\"SetAspectRatio", "x", 300)};
        last.wait_for = "\"FillEllipse demonstration\" ..";
        o.steps.push_back(last);
        break;
    }
    return o;
}

const std::string kGoAheadStdout =
    "KALEIDO graphics demonstration for the BGI driver interface\n";

void ExpectLeftInOrder(Moment m, const Folder& dir, const pty::Result& r) {
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(static_cast<int>(At(m, dir, {}).steps.size()), r.steps_done);
    EXPECT_TRUE(pty::same_modes(r.before, r.after)) << "terminal modes not restored";
    for (const auto& s : dir.files(".png")) EXPECT_TRUE(WholePng(s)) << s;
    if (m == Moment::GoAhead) {
        // Everything written before the signal reached the file.
        EXPECT_TRUE(r.stdout_text.starts_with(kGoAheadStdout));
        EXPECT_TRUE(r.stdout_text.ends_with("Mode 1: 640 x 480, 16 colours\n\n")) << r.stdout_text;
    }
}

}  // namespace

TEST(Signals, EndingSignalsEndThroughTheExitProcedures) {
    for (Moment m : {Moment::DriverPrompt, Moment::GoAhead, Moment::Animation}) {
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(Name(m)) + ", " + strsignal(sig));
            Folder dir;
            const pty::Result r = pty::run(At(m, dir, pty::signal_after("", sig)));
            ExpectLeftInOrder(m, dir, r);
            // The handlers are set when the console is first used, just after
            // a prompt is written: a signal in that instant (a loaded test
            // machine) finds nothing to restore or flush yet and ends the
            // program itself. Anything later goes through the exit procedures.
            if (m != Moment::Animation && r.signal == sig) continue;
            EXPECT_EQ(0, r.signal);
            EXPECT_EQ(128 + sig, r.exit_code);
            EXPECT_TRUE(dir.files(".tmp").empty());
            // Graphics was closed: the page on the printer was printed.
            if (m == Moment::Animation) {
                EXPECT_EQ(3u, dir.files(".png").size());
            }
        }
    }
}

TEST(Signals, CtrlCTypedAtAPrompt) {
    for (Moment m : {Moment::DriverPrompt, Moment::GoAhead, Moment::Animation}) {
        SCOPED_TRACE(Name(m));
        Folder dir;
        const pty::Result r = pty::run(At(m, dir, pty::after("", "\x03")));
        ExpectLeftInOrder(m, dir, r);
        if (m != Moment::Animation && r.signal == SIGINT) continue;  // as above
        EXPECT_EQ(130, r.exit_code);
    }
}

// Nothing can be run safely on a crash; the terminal is given back, and the
// program dies of the signal (or, under the address sanitizer, of its report).
TEST(Signals, CrashSignalsFromOutsideRestoreTheTerminal) {
    for (Moment m : {Moment::DriverPrompt, Moment::GoAhead, Moment::Animation}) {
        for (int sig : {SIGSEGV, SIGABRT, SIGQUIT}) {
            SCOPED_TRACE(std::string(Name(m)) + ", " + strsignal(sig));
            Folder dir;
            const pty::Result r = pty::run(At(m, dir, pty::signal_after("", sig)));
            ExpectLeftInOrder(m, dir, r);
            EXPECT_TRUE(r.signal == sig || r.exit_code > 0) << r.signal << " " << r.exit_code;
        }
    }
}

TEST(Signals, NoKeyboardAtAllIsAClearEndNotAHang) {
    Folder dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{kKaleido, kDrivers + "MEMORY", "1"}, {kKaleido, "NONE"}}) {
        pty::Options o;
        o.timeout_ms = 30000;  // whole runs of the programs under the sanitizers
        o.argv = args;
        o.cwd = dir.path.string();
        o.no_tty = true;
        o.stderr_to = pty::Output::File;
        o.stdout_to = pty::Output::File;
        const pty::Result r = pty::run(o);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(1, r.exit_code);
        EXPECT_TRUE(r.stderr_text.find("No keyboard") != std::string::npos ||
                    r.stderr_text.find("No terminal") != std::string::npos)
            << r.stderr_text;
    }
}

// A second ending signal ends the program on the spot, without its exit
// procedures; arriving while the sheets are being written (large sheets, one
// after another once the first is there) it leaves neither a temporary file
// nor a half sheet behind. The second comes a moment after the first, so that the
// two are not merged into one on their way.
TEST(Signals, SecondSignalWhileASheetIsWritten) {
    const std::pair<int, int> pairs[] = {{SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGINT, SIGTERM}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(std::string(strsignal(first)) + ", then " + strsignal(second));
        Folder dir;
        std::filesystem::create_directory(dir / "out");  // watched from the start: the first sheet is there for milliseconds
        pty::Options o;
        o.timeout_ms = 30000;  // whole runs of the programs under the sanitizers
        o.cwd = dir.path.string();
        o.argv = {kKaleido, kDrivers + "PRINTER", "(dir=out)", "3"};  // 3508 x 2480
        o.steps = {pty::after(kGoAhead, "x", 150), pty::after("\"Status report", "x", 300),
                     pty::on_file(dir / "out", "sheet-", pty::signal_after("", first)),
                     pty::on_file(dir / "out", "sheet-", pty::signal_after("", second, 15))};
        const pty::Result r = pty::run(o);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(4, r.steps_done);
        EXPECT_EQ(0, r.signal);
        EXPECT_TRUE(r.exit_code == 128 + first || r.exit_code == 128 + second) << r.exit_code;
        EXPECT_TRUE(pty::same_modes(r.before, r.after));
        EXPECT_TRUE(dir.files(".tmp").empty());
        for (const auto& s : dir.files(".png")) EXPECT_TRUE(WholePng(s)) << s;
    }
}
