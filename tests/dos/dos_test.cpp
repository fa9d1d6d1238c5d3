// The DOS services: how a program ends, what the channels do with a failed
// write, and the run-time error numbers of the file services.
#include "dos.h"
#include "state/context.h"
#include "pty.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// BINARY_DIR is joined to the path as an adjacent string literal, so it has to be a quoted text
// that ends in a slash.
const std::string kProbe = BINARY_DIR "tests/dos/dos_probe";

// The scenarios end their process, so each runs in a child named by the word in what, and the test
// looks at what is left: exit code, signal and both streams. Standard error has its own pipe,
// which keeps the exit procedures' marks apart from standard output.
pty::Result probe(const std::string& what, pty::Output out = pty::Output::Pipe) {
    pty::Options o;
    o.argv = {kProbe, what};
    o.stdout_to = out;
    o.stderr_to = pty::Output::Pipe;
    o.timeout_ms = 5000;
    return pty::run(o);
}

// Each probe ends its run in one way; the exit procedures print their marks
// on stderr, what the program wrote stays on stdout (null: not looked at).
TEST(ExitChain, EachWayOfEndingRunsTheProceduresAndKeepsItsCode) {
    struct Case {
        const char* what;   // how the probe ends
        const char* probe;
        int exit_code;
        const char* err;
        const char* out;
    };
    const Case cases[] = {
        {"runs the last installed first, then flushes", "chain", 3, "B3 A3 ", "unflushed"},
        {"Halt inside an exit procedure changes the code and goes on", "halt-in-proc", 7, "H A7 ",
         nullptr},
        {"runs when main returns", "return", 0, "B0 A0 ", "unflushed at return"},
        {"procedures run before the state they use is destroyed", "late-state", 0, "late 100 A0 ",
         nullptr},
        {"a run-time error reports its number", "runtime", 100,
         "A100 Runtime error 100: disk read error.\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pty::Result r = probe(c.probe);
        EXPECT_EQ(c.exit_code, r.exit_code);
        EXPECT_EQ(c.err, r.stderr_text);
        if (c.out) {
            EXPECT_EQ(c.out, r.stdout_text);
        }
    }
}

TEST(Channels, FailedWriteIsRuntimeError101AfterTheExitProcedures) {
    pty::Result r = probe("write", pty::Output::Full);
    EXPECT_EQ(101, r.exit_code);
    // The exit procedure's own write is dropped, not a second failure.
    EXPECT_EQ("W A101 Runtime error 101: disk write error.\n", r.stderr_text);

    r = probe("gone-reader");
    // A write to a pipe without a reader raises SIGPIPE, which by default kills the process;
    // signal 0 shows that the probe lived on to report the error itself.
    EXPECT_EQ(0, r.signal);
    EXPECT_EQ(101, r.exit_code);
    EXPECT_EQ("A101 Runtime error 101: disk write error.\n", r.stderr_text);
}

TEST(Channels, ConsoleOutOnlyForATerminal) {
    // The exit procedure speaks first: the channel is flushed at the end.
    EXPECT_EQ("A0 console\n", probe("console", pty::Output::Terminal).stderr_text);
    EXPECT_EQ("A0 not console\n", probe("console", pty::Output::File).stderr_text);
    EXPECT_EQ("A0 not console\n", probe("console", pty::Output::Pipe).stderr_text);
}

struct TempDir {
    testsupport::TempFolder folder;
    std::string path = folder.path.string();
    std::string file(const std::string& name, const std::string& bytes) const {
        folder.put(name, bytes);
        return folder / name;
    }
};

TEST(Files, OpenErrorsCarryRuntimeErrorNumbers) {
    TempDir dir;
    dir.file("there", "x");
    struct Case { std::string path; int rc; };
    // A plain file used as a folder ("there/below") is a bad path, just like a folder that does
    // not exist; a missing last part or an empty path is a file not found.
    const Case cases[] = {
        {dir.path + "/there", 0},
        {dir.path + "/missing", dos::rtFileNotFound},
        {dir.path + "/nodir/missing", dos::rtPathNotFound},
        {dir.path + "/there/below", dos::rtPathNotFound},
        {dir.path, dos::rtAccessDenied},  // a directory
        {"", dos::rtFileNotFound},
    };
    for (const Case& c : cases) {
        dos::File f;
        EXPECT_EQ(c.rc, dos::open_read(c.path, f)) << c.path;
        if (c.rc == 0) EXPECT_EQ(0, dos::close(f));
        else EXPECT_EQ(-1, f.fd);
    }
    EXPECT_TRUE(dos::file_exists(dir.path + "/there"));
    EXPECT_FALSE(dos::file_exists(dir.path));
    EXPECT_FALSE(dos::file_exists(dir.path + "/missing"));
}

TEST(Files, FindFileTakesTheExactNameThenTheFirstCaseBlindInByteOrder) {
    TempDir dir;
    // Made in an order unlike byte order, so the folder's own order cannot
    // pass for it.
    for (const char* name : {"abC.BGI", "Abc.BGI", "aBc.BGI", "ABc.BGI", "ABC.BGI"}) dir.file(name, "x");
    ::mkdir((dir.path + "/XY.BGI").c_str(), 0755);
    dir.file("xy.bgi", "x");
    struct Case { std::string asked, found; };
    // All five spellings of abc.BGI match when case is ignored. Capitals come before small letters
    // in byte order (A is 0x41, a is 0x61), so they sort as ABC, ABc, Abc, aBc, abC and ABC.BGI
    // wins.
    const Case cases[] = {
        {"Abc.BGI", "Abc.BGI"},    // exact first
        {"abc.BGI", "ABC.BGI"},    // then the first match in byte order
        {"abc.bgi", "ABC.BGI"},
        {"ABC.BGx", ""},
        {"XY.BGI", "xy.bgi"},      // a folder is no match
        {"ab.BGI", ""},
    };
    for (const Case& c : cases) {
        const std::string want = c.found.empty() ? "" : dir.path + "/" + c.found;
        EXPECT_EQ(want, dos::find_file(dir.path + "/" + c.asked)) << c.asked;
    }
    // Only the last part is matched ignoring case; no part means no file.
    ::mkdir((dir.path + "/Sub").c_str(), 0755);
    dir.file("Sub/abc.BGI", "x");
    EXPECT_EQ(dir.path + "/Sub/abc.BGI", dos::find_file(dir.path + "/Sub/ABC.BGI"));
    EXPECT_EQ("", dos::find_file(dir.path + "/sub/abc.BGI"));
    EXPECT_EQ("", dos::find_file(dir.path + "/"));
    EXPECT_EQ("", dos::find_file(""));
    // Without a folder the current one is searched and the name stays bare.
    char old[4096];
    // The working directory belongs to the whole process, so it is put back before TempDir removes
    // the folder; later tests would otherwise run in a deleted one.
    ASSERT_NE(nullptr, ::getcwd(old, sizeof old));
    ASSERT_EQ(0, ::chdir(dir.path.c_str()));
    EXPECT_EQ("ABC.BGI", dos::find_file("abc.BGI"));
    ASSERT_EQ(0, ::chdir(old));
}

// `count` bytes that count up modulo `period`, so that every offset shows
// where a read came from.
std::string counting_bytes(int count, int period) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += static_cast<char>(i % period);
    return bytes;
}

TEST(Files, ReadsBytesAfterSeekingAndEndsWith100) {
    TempDir dir;
    const std::string bytes = counting_bytes(1500, 251);
    dos::File f;
    ASSERT_EQ(0, dos::open_read(dir.file("data", bytes), f));
    std::uint8_t b = 0;
    ASSERT_EQ(0, dos::read_byte(f, b));
    EXPECT_EQ(0, b);
    // Seeking drops what was read ahead.
    ASSERT_EQ(0, dos::seek(f, 1000));
    std::string rest;
    int rc;
    while ((rc = dos::read_byte(f, b)) == 0) rest += static_cast<char>(b);
    EXPECT_EQ(dos::rtDiskRead, rc);
    EXPECT_EQ(bytes.substr(1000), rest);
    EXPECT_EQ(0, dos::close(f));
    EXPECT_EQ(dos::rtFileNotOpen, dos::read_byte(f, b));
    EXPECT_EQ(dos::rtFileNotOpen, dos::seek(f, 0));
    EXPECT_EQ(dos::rtFileNotOpen, dos::close(f));
}

TEST(Files, ReadsBlocksAfterWhatWasReadAhead) {
    TempDir dir;
    const std::string bytes = counting_bytes(3000, 253);
    dos::File f;
    ASSERT_EQ(0, dos::open_read(dir.file("data", bytes), f));
    std::uint8_t b = 0;
    ASSERT_EQ(0, dos::read_byte(f, b));  // reads ahead
    std::string rest;
    std::uint8_t block[1000];
    std::size_t got = 1;
    int rc;
    while ((rc = dos::read_block(f, block, sizeof block, got)) == 0 && got > 0)
        rest.append(reinterpret_cast<const char*>(block), got);
    EXPECT_EQ(0, rc);  // the end of the file is a count of 0, no error
    EXPECT_EQ(0u, got);
    EXPECT_EQ(bytes.substr(1), rest);
    ASSERT_EQ(0, dos::seek(f, 2990));
    EXPECT_EQ(0, dos::read_block(f, block, sizeof block, got));
    EXPECT_EQ(10u, got);
    EXPECT_EQ(0, dos::close(f));
    EXPECT_EQ(dos::rtFileNotOpen, dos::read_block(f, block, sizeof block, got));
    EXPECT_EQ(0u, got);
}

TEST(Clock, TimeOfDayIsInRange) {
    dos::TimeOfDay t = dos::get_time();
    EXPECT_GE(t.hours, 0);
    EXPECT_LT(t.hours, 24);
    EXPECT_LT(t.minutes, 60);
    EXPECT_LT(t.seconds, 61);
    EXPECT_LT(t.hundredths, 100);
}

TEST(ColourServices, ActOnTheLibrarysRegisters) {
    std::uint8_t rgb[6] = {1, 2, 3, 0xFF, 64, 63};
    // Components keep their low six bits: 0xFF becomes 63, and 64 becomes 0 rather than the
    // largest value.
    dos::set_dac_block(254, 2, rgb);  // only 254 and 255 exist
    const auto& dac = graph::detail::context().colours.dac();
    EXPECT_EQ((std::array<std::uint8_t, 3>{1, 2, 3}), dac[254]);
    EXPECT_EQ((std::array<std::uint8_t, 3>{63, 0, 63}), dac[255]);  // six bits each
    std::uint8_t back[9] = {};
    dos::get_dac_block(254, 3, back);
    EXPECT_EQ(1, back[0]);
    EXPECT_EQ(63, back[5]);
    EXPECT_EQ(0, back[6]);  // register 256 reads as 0

    std::uint8_t regs[17];
    // The first 16 bytes go to the palette and the 17th to the border. Counting down gives each
    // its own value: register 0 gets 16, register 15 gets 1 and the border 0.
    for (int i = 0; i < 17; ++i) regs[i] = static_cast<std::uint8_t>(16 - i);
    dos::set_all_palette_registers(regs);
    EXPECT_EQ(16, graph::detail::context().colours.palette().colors[0]);
    EXPECT_EQ(1, graph::detail::context().colours.palette().colors[15]);
    EXPECT_EQ(0, graph::detail::context().colours.border());
}

}  // namespace
