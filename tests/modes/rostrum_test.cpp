// ROSTRUM end to end: the real program under a pseudo-terminal, with its
// standard output on the terminal or redirected, against small driver files
// made here. Every row of its failure table, byte for byte.
#include "graph.h"
#include "pty.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// BINARY_DIR is joined on by literal concatenation, so it has to be a string literal that ends in
// a slash.
const std::string kRostrum = BINARY_DIR "modes/rostrum";

// Every exact comparison below starts with this text, so a change to the banner is made here and
// nowhere else.
const std::string kBanner =
    "ROSTRUM  Driver modes display for the BGI graphics interface\n"
    "Copyright (c) the KALEIDO project authors\n"
    "\n";

// Follows the banner, with exit code 1, whenever the arguments are refused.
const std::string kUsage =
    "Usage: ROSTRUM Driver [(Options)] [>File]\n"
    "\n"
    "       Driver:   path and name of BGI driver\n"
    "       Options:  options for BGI driver\n"
    "       File:     output redirection for single screen configurations\n";

// With a title line the expected lists number the first mode 1, and without one they start at 0.
// The last mode here is therefore number 2, which the trace test looks for as getmodename(2).
const std::string kMemoryModes =
    "device memory\n"
    "title \"BGI fixture memory\"\n"
    "mode \"640 x 480, 16 colours\" size=640x480 colours=16 pages=2 aspect=10000/10000\n"
    "mode \"320 x 200, 256 colours\" size=320x200 colours=256 pages=4 aspect=8333/10000\n";

// Builds a driver file: the signature, the header text, a 0x1A byte that ends the header, then the
// device description.
std::string driver(const std::string& header, const std::string& description) {
    // The literal is split after \x7f because B is a hexadecimal digit: written in one piece, the
    // escape would swallow it.
    return std::string("\x7f" "BGI") + header + '\x1a' + description;
}

// Each test gets a fresh directory of driver files, and the program runs inside it, so no test
// sees another's traces.
class Rostrum : public testing::Test {
protected:
    std::string dir;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a literal.
        char name[] = "/tmp/rostrum-test-XXXXXX";
        dir = ::mkdtemp(name);
        put("FIXMEM.BGI", driver("Fixture driver\r\nfor tests [BGI-INFO]", kMemoryModes));
        put("NOSIG.BGI", driver("A plain driver", kMemoryModes));
        // The explicit length of 16 keeps the bytes after the NUL: 4 letters, the NUL, a space and
        // the 10 characters of [BGI-INFO]. The expected output stops at "Zero" and reports no
        // info, so a signature behind a NUL does not count.
        put("ZEROSIG.BGI", driver(std::string("Zero\0 [BGI-INFO]", 16), kMemoryModes));
        put("BADDESC.BGI", driver("Broken [BGI-INFO]", "device toaster\n"));
        // No title line, and a first mode whose name begins with a lower case "bgi": the list must
        // show it as an ordinary mode, without a heading.
        put("NOTITLE.BGI", driver("[BGI-INFO] untitled",
                                  "device memory\n"
                                  "mode \"bgi lower case is no title\" size=64x32 colours=2 pages=1 aspect=10000/10000\n"
                                  "mode \"second\" size=64x32 colours=2 pages=1 aspect=10000/10000\n"));
        // Twelve modes take the list from one-digit to two-digit numbers, which tests their
        // alignment.
        std::string many = "device memory\ntitle \"BGI many\"\n";
        for (int i = 1; i <= 12; ++i)
            many += "mode \"m" + std::to_string(i) +
                    "\" size=8x8 colours=2 pages=1 aspect=10000/10000\n";
        put("MANY.BGI", driver("[BGI-INFO]", many));
        // A header of 10 + 200 = 210 characters, longer than the program shows.
        put("LONGHDR.BGI", driver("[BGI-INFO]" + std::string(200, 'h'), kMemoryModes));
        // There is no 0x1A here, so the header runs to the end of the file.
        put("NOEND.BGI", "\x7f" "BGIends early");
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    void put(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a program can open it.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string slurp(const std::string& name) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the program to its end in the fixture directory, so bare driver names and relative
    // trace files resolve there. By default standard output goes to a file and comes back in
    // stdout_text, apart from what reaches the terminal.
    pty::Result run(std::vector<std::string> args, pty::Output out = pty::Output::File) {
        pty::Options o;
        o.argv = {kRostrum};
        o.argv.insert(o.argv.end(), args.begin(), args.end());
        o.cwd = dir;
        o.stdout_to = out;
        o.timeout_ms = 10000;
        return pty::run(o);
    }
};

// One row of the table: the arguments, the whole output expected after kBanner, and the exit code.
struct Case {
    std::vector<std::string> args;
    std::string after_banner;
    int exit_code;
};

TEST_F(Rostrum, FailureTableRedirected) {
    const std::string list =
        "BGI fixture memory:\n"
        "-------------------\n"
        "  1  640 x 480, 16 colours\n"
        "  2  320 x 200, 256 colours\n";
    const Case cases[] = {
        {{}, kUsage, 1},
        {{"FIXMEM", "(a)", "2"}, kUsage, 1},
        {{"drivers/"}, kUsage, 1},                    // no name
        {{"FIXMEM", "2"}, kUsage, 1},                 // ROSTRUM takes no mode
        {{"FIXMEM", "(abc"}, kUsage, 1},
        {{"FIXMEM", "abc)"}, kUsage, 1},
        {{"FIXMEM", "("}, kUsage, 1},
        {{"FIXMEM", "(" + std::string(81, 's') + ")"}, kUsage, 1},  // does not fit
        {{"nodir/NONE.XYZ"}, "Driver nodir/NONE.BGI not found.\n", 1},
        {{"nodir/fixmem"}, "Driver nodir/fixmem.BGI not found.\n", 1},
        {{"fixmem"}, "Fixture driver\r\nfor tests [BGI-INFO]\n" + list, 0},  // DOS names are case-blind
        {{"NOSIG"}, "A plain driver\nNo BGI info available.\n", 0},
        {{"ZEROSIG"}, "Zero\nNo BGI info available.\n", 0},
        {{"NOEND"}, "ends early\nNo BGI info available.\n", 0},
        {{"BADDESC"},
         "Broken [BGI-INFO]\nGraphics error: " + graph::grapherrormsg(graph::grInvalidDriver) + "\n", 1},
        {{"FIXMEM"}, "Fixture driver\r\nfor tests [BGI-INFO]\n" + list, 0},
        {{"  ./FIXMEM.XYZ", "()"}, "Fixture driver\r\nfor tests [BGI-INFO]\n" + list, 0},
        {{"FIXMEM", "(" + std::string(80, 's') + ")"}, "Fixture driver\r\nfor tests [BGI-INFO]\n" + list, 0},
    };
    for (const Case& c : cases) {
        std::string shown = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        pty::Result r = run(c.args);
        // These are EXPECT and not ASSERT checks, so one failing row does not hide the rows after
        // it; `shown` names the row.
        EXPECT_FALSE(r.timed_out) << shown;
        EXPECT_EQ(c.exit_code, r.exit_code) << shown;
        EXPECT_EQ(kBanner + c.after_banner, r.stdout_text) << shown;
        EXPECT_EQ("", r.terminal) << shown << ": everything goes to standard output";
    }
}

TEST_F(Rostrum, ModeListFormats) {
    pty::Result r = run({"NOTITLE"});
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(kBanner + "[BGI-INFO] untitled\n  0  bgi lower case is no title\n  1  second\n",
              r.stdout_text);

    r = run({"MANY"});
    // The rule is as long as the title with its colon: "BGI many:" has 9 characters and gets 9
    // dashes.
    std::string expected = kBanner + "[BGI-INFO]\nBGI many:\n---------\n";
    // Numbers are right-aligned in three columns: "  9  m9", then " 10  m10".
    for (int i = 1; i <= 12; ++i)
        expected += (i < 10 ? "  " : " ") + std::to_string(i) + "  m" + std::to_string(i) + "\n";
    EXPECT_EQ(expected, r.stdout_text);

    r = run({"LONGHDR"});
    EXPECT_EQ(0, r.exit_code);
    // The header is cut to 128 characters, the 10 of the signature and 118 of the 200 h's.
    // Comparing 129 characters after the banner takes in the line end too, which proves the cut.
    EXPECT_EQ(kBanner + "[BGI-INFO]" + std::string(118, 'h') + "\n", r.stdout_text.substr(0, kBanner.size() + 129));
}

TEST_F(Rostrum, OnTheTerminalEverythingIsShownThere) {
    pty::Result r = run({}, pty::Output::Terminal);
    EXPECT_EQ(1, r.exit_code);
    // The terminal puts a carriage return before each line feed, and plain() takes it out again so
    // that the same constants serve here.
    EXPECT_EQ(kBanner + kUsage, pty::plain(r.terminal));
    r = run({"FIXMEM"}, pty::Output::Terminal);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_NE(std::string::npos, pty::plain(r.terminal).find("  2  320 x 200, 256 colours\n"));
}

TEST_F(Rostrum, GraphicsClosedAfterARedirectedListOnly) {
    // The parenthesised text reaches the driver as its options, and the trace lands in the fixture
    // directory because run() sets the working directory.
    pty::Result r = run({"FIXMEM", "(trace=file.trace)"}, pty::Output::File);
    EXPECT_EQ(0, r.exit_code);
    std::string trace = slurp("file.trace");
    EXPECT_NE(std::string::npos, trace.find("getmodename(2)")) << trace;
    EXPECT_NE(std::string::npos, trace.find("closegraph()")) << trace;

    r = run({"FIXMEM", "(trace=tty.trace)"}, pty::Output::Terminal);
    EXPECT_EQ(0, r.exit_code);
    trace = slurp("tty.trace");
    EXPECT_NE(std::string::npos, trace.find("getmodename(2)")) << trace;
    // Searched without the parentheses, so that a call traced in any form would fail the test.
    EXPECT_EQ(std::string::npos, trace.find("closegraph")) << trace;
}

TEST_F(Rostrum, ShippedDrivers) {
    pty::Result r = run({DRIVERS_DIR "MEMORY.BGI"});
    EXPECT_EQ(0, r.exit_code);
    // The heading, its rule and the first number are checked, but not the header or the mode
    // names, so those can change in the shipped driver without breaking this test.
    EXPECT_NE(std::string::npos,
              r.stdout_text.find("\nBGI memory device:\n------------------\n  1  "))
        << r.stdout_text;
    r = run({DRIVERS_DIR "PLAIN.BGI"});
    EXPECT_EQ(0, r.exit_code);
    EXPECT_TRUE(r.stdout_text.ends_with("\nNo BGI info available.\n")) << r.stdout_text;
}

TEST_F(Rostrum, FailedOutputIsRuntimeError101) {
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"FIXMEM"}}) {
        // Output::Full is /dev/full, which opens normally but fails each write, so the error
        // arises while printing.
        pty::Result r = run(args, pty::Output::Full);
        EXPECT_EQ(101, r.exit_code);
        EXPECT_NE(std::string::npos, r.terminal.find("Runtime error 101")) << r.terminal;
    }
}

}  // namespace
