// Standard output that cannot be written, and a printer folder that cannot
// take a sheet: both programs end with an error code instead of a signal or a
// silent loss, and a failed sheet is reported and leaves nothing behind.
#include "bad_input_support.h"
#include "pty.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

using namespace faults;

const std::string kWriteError = "Runtime error 101: disk write error.\n";

pty::Options In(const Folder& dir, std::vector<std::string> argv) {
    pty::Options o;
    o.timeout_ms = 30000;  // whole runs of the programs under the sanitizers
    o.argv = std::move(argv);
    o.cwd = dir.path.string();
    o.stderr_to = pty::Output::File;
    return o;
}

// A sheet on disk is a whole PNG image: its signature first, its end chunk last.
bool WholePng(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return bytes.size() > 20 && bytes.starts_with("\x89PNG\r\n\x1a\n") &&
           bytes.compare(bytes.size() - 8, 4, "IEND") == 0;
}

}  // namespace

TEST(OutputFaults, StandardOutputThatCannotBeWritten) {
    Folder dir;
    dir.put("MEMORY.BGI", DriverFile("[BGI-INFO]", kSmallModes));
    // Broken: the reader of a pipe has gone before the first write.
    for (pty::Output out : {pty::Output::Full, pty::Output::Closed, pty::Output::Broken}) {
        SCOPED_TRACE(static_cast<int>(out));
        pty::Options k = In(dir, {kKaleido, "MEMORY"});
        k.stdout_to = out;
        pty::Result r = pty::run(k);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(0, r.signal);
        EXPECT_EQ(101, r.exit_code);
        EXPECT_EQ(kWriteError, r.stderr_text);
        EXPECT_TRUE(pty::same_modes(r.before, r.after));

        pty::Options m = In(dir, {kRostrum, "MEMORY"});
        m.stdout_to = out;
        r = pty::run(m);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(0, r.signal);
        EXPECT_EQ(101, r.exit_code);
    }
    // Standard error full too: the usage text is lost, and so the end is 101.
    pty::Options k = In(dir, {kKaleido});
    k.stdout_to = pty::Output::Full;
    k.stderr_to = pty::Output::Terminal;
    pty::Result r = pty::run(k);
    EXPECT_EQ(101, r.exit_code);
}

// The printer log goes into a pipe whose reader leaves in the middle of the
// run: the next log item fails, the run ends with 101 through its exit
// procedures, and the terminal and the sheets are left in order.
TEST(OutputFaults, PrinterLogReaderGoesAwayDuringTheRun) {
    Folder dir;
    pty::Options o = In(dir, {kKaleido, kDrivers + "PRINTER", "(dir=out)", "4"});
    o.stdout_to = pty::Output::Pipe;
    o.stderr_to = pty::Output::Terminal;
    o.steps = {pty::after(kGoAhead, "x", 150), pty::on_stdout(pty::after("READY ", "x")),
                 pty::close_reader("\"SetAspectRatio demonstration\" ", 100)};
    const pty::Result r = pty::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(3, r.steps_done);
    EXPECT_EQ(0, r.signal);
    EXPECT_EQ(101, r.exit_code);
    EXPECT_NE(std::string::npos, r.terminal.find(kWriteError.substr(0, 36)));
    EXPECT_TRUE(pty::same_modes(r.before, r.after));
    const auto sheets = dir.files(".png");
    EXPECT_GE(sheets.size(), 2u);  // the pages before, and the one cut short
    for (const auto& s : sheets) EXPECT_TRUE(WholePng(s)) << s;
    EXPECT_TRUE(dir.files(".tmp").empty());
}

// A printer folder that cannot be made: every sheet gets one line on standard
// error naming it and the reason, the run goes on to its normal end, and
// nothing is written. The log reads as ever; after it one line counts the
// sheets lost, and the run that would have ended with 0 ends with 101.
TEST(OutputFaults, PrinterFolderThatCannotBeWritten) {
    Folder dir;
    dir.put("afile", "a regular file");
    pty::Options o = In(dir, {kKaleido, kDrivers + "PRINTER", "(dir=afile/sheets)", "4"});
    o.stdout_to = pty::Output::Pipe;
    o.stderr_to = pty::Output::Terminal;
    // A key once each page has begun: it answers a still page's prompt and
    // stops an animated one.
    o.steps = {pty::after(kGoAhead, "x", 150)};
    for (const char* page : {"Status report", "SetAspectRatio", "FillEllipse"})
        o.steps.push_back(pty::on_stdout(pty::after(std::string("\"") + page, "x", 300)));
    o.steps.push_back(pty::on_stdout(pty::after("\"Sector", "\x1b", 300)));
    const pty::Result r = pty::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(101, r.exit_code);
    const std::string line =
        "Printer: sheet afile/sheets/sheet-001.png not printed: cannot make folder afile/sheets: Not a directory\r\n";
    // The four pages, the one left with Esc printed as graphics closed, and
    // then the count.
    std::string lines;
    for (int i = 0; i < 4; ++i) lines += line;
    EXPECT_TRUE(r.terminal.ends_with(lines + "4 sheets could not be printed.\r\n")) << r.terminal;
    // The log does not change: the pages still say PRINTING.
    for (const char* page : {"\"Status report after InitGraph\" READY PRINTING.\n",
                             "\"SetAspectRatio demonstration\" READY PRINTING.\n"})
        EXPECT_NE(std::string::npos, r.stdout_text.find(page)) << page;
    EXPECT_TRUE(r.stdout_text.ends_with("READY ABORTED.\n")) << r.stdout_text;
    EXPECT_EQ(1u, dir.files().size());  // afile alone
}

// A disk that fills up while a sheet is written: the sheet is reported and
// absent, never half on disk.
TEST(OutputFaults, SheetsOnAFullDiskAreAbsentNotHalf) {
    Folder dir;
    pty::Options o = In(dir, {kKaleido, kDrivers + "PRINTER", "(dir=out)", "4"});
    o.stdout_to = pty::Output::Terminal;
    o.stderr_to = pty::Output::Terminal;
    o.file_size_limit = 1000;
    o.steps = {pty::after(kGoAhead, "x", 150), pty::after("READY ", "x"), pty::after("READY ", "\x1b")};
    const pty::Result r = pty::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(101, r.exit_code);
    EXPECT_NE(std::string::npos, r.terminal.find("Printer: sheet out/sheet-001.png not printed: ")) << r.terminal;
    EXPECT_TRUE(r.terminal.ends_with(" not printed: File too large\r\n2 sheets could not be printed.\r\n")) << r.terminal;
    EXPECT_TRUE(dir.files(".png").empty());
    EXPECT_TRUE(dir.files(".tmp").empty());
}

namespace {

const std::string kSmallList = "BGI test memory:\n----------------\n  1  64 x 48, 16 colours\n";

// What each program's standard channel holds after its banner when the
// trace is refused at once: the header text, the message, the list all the
// same. KALEIDO has it on standard error, ROSTRUM among its output.
void ExpectTraceRefused(const Folder& dir, const std::string& trace, const std::string& message) {
    pty::Options k = In(dir, {kKaleido, "MEMORY", "(trace=" + trace + ")"});
    k.stdout_to = pty::Output::File;
    pty::Result r = pty::run(k);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(101, r.exit_code);
    EXPECT_EQ(message + "\n", r.stderr_text);
    EXPECT_EQ("[BGI-INFO]\n" + kSmallList, KaleidoAfterBanner(r.stdout_text));

    pty::Options m = In(dir, {kRostrum, "MEMORY", "(trace=" + trace + ")"});
    m.stdout_to = pty::Output::File;
    r = pty::run(m);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(101, r.exit_code);
    EXPECT_EQ("", r.stderr_text);
    EXPECT_EQ("[BGI-INFO]\n" + message + "\n" + kSmallList, RostrumAfterBanner(r.stdout_text));
}

}  // namespace

// A trace file that cannot be made or written is named with the reason the
// moment it fails, and the run that would have ended with 0 ends with 101.
TEST(OutputFaults, TraceThatCannotBeWritten) {
    Folder dir;
    dir.put("MEMORY.BGI", DriverFile("[BGI-INFO]", kSmallModes));
    std::filesystem::create_directory(dir.path / "adir");
    ASSERT_EQ(0, ::mkfifo((dir / "fifo").c_str(), 0644));
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/full", "No space left on device"},
        {"missing/t.txt", "No such file or directory"},
        {"adir", "Is a directory"},
        {"fifo", "No such device or address"},  // nobody reads it: no waiting for one
    };
    for (const auto& [trace, why] : cases) {
        SCOPED_TRACE(trace);
        ExpectTraceRefused(dir, trace, std::string("Trace file ") + trace + " not written: " + why);
    }
}

// The disk fills up after the trace has begun: the message says the file is
// cut short, it comes before the list is done, and the file keeps what fit.
TEST(OutputFaults, TraceCutShortByAFullDisk) {
    Folder dir;
    dir.put("MEMORY.BGI", DriverFile("[BGI-INFO]", kSmallModes));
    for (const std::string& program : {kKaleido, kRostrum}) {
        SCOPED_TRACE(program);
        pty::Options o = In(dir, {program, "MEMORY", "(trace=run.txt)"});
        o.stderr_to = pty::Output::Terminal;  // both on the terminal, where the limit does not reach
        o.file_size_limit = 40;  // past the first line of the trace
        const pty::Result r = pty::run(o);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(101, r.exit_code);
        const std::size_t message = r.terminal.find("Trace file run.txt cut short: File too large\r\n");
        EXPECT_NE(std::string::npos, message) << r.terminal;
        EXPECT_LT(message, r.terminal.find("  1  64 x 48, 16 colours")) << r.terminal;
        EXPECT_EQ(40u, std::filesystem::file_size(dir.path / "run.txt"));
    }
}

// trace= naming the driver file, under any of its names: refused with a
// message, and the driver is left byte for byte as it was.
TEST(OutputFaults, TraceNamingTheDriverFileIsRefused) {
    Folder dir;
    const std::string driver = DriverFile("[BGI-INFO]", kSmallModes);
    dir.put("MEMORY.BGI", driver);
    std::filesystem::create_directory(dir.path / "sub");
    std::filesystem::create_hard_link(dir.path / "MEMORY.BGI", dir.path / "hard.txt");
    std::filesystem::create_symlink("MEMORY.BGI", dir.path / "soft.txt");
    for (const std::string& trace :
         {std::string("MEMORY.BGI"), std::string("./sub/../MEMORY.BGI"), dir / "MEMORY.BGI",
          std::string("hard.txt"), std::string("soft.txt")}) {
        SCOPED_TRACE(trace);
        ExpectTraceRefused(dir, trace, "Trace file " + trace + " not written: it is the driver file in use");
        std::ifstream in(dir.path / "MEMORY.BGI", std::ios::binary);
        EXPECT_EQ(driver, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
}
