// KALEIDO as a person runs it: at a terminal, with standard output on the
// terminal or in a file, typing at its prompts.
#include "pty.h"
#include "temp_folder.h"

#include "driverinfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Must end with a slash, because the tests append driver names directly (kDrivers + "MEMORY.BGI")
// and also type it at the driver prompt as a bare directory.
const std::string kDrivers = DRIVERS_DIR;
// Compared byte for byte, including the blank line at its end. It is the start of nearly every
// expected output below, so one changed character fails most of these tests.
const std::string kBanner =
    "KALEIDO graphics demonstration for the BGI driver interface\n"
    "Distributed with the permission of the graphics library's authors\n"
    "Graphics library (c) the Kaleido project\n"
    "Drivers and demonstration (c) the Kaleido project\n"
    "\n";
// Expected on the terminal even when standard output goes to a file, so it never shows up in
// stdout_text.
const std::string kUsage =
    "Usage: KALEIDO Driver [(Settings)] [Mode [Options]] [>File]\n"
    "\n"
    "       Driver:    path and name of BGI driver\n"
    "       Settings:  special programmable settings for BGI driver\n"
    "       Mode:      number of requested mode, omit for menu\n"
    "       Options:   driver option code\n"
    "       File:      output redirection for single screen configurations\n";
// Has no line end of its own. When Esc answers it nothing follows, while another key is followed
// by a line end, and the tests compare both endings exactly.
const std::string kGoAhead = "Esc aborts or press a key ...";
// Typing at a key prompt waits as a person would: a key typed before the
// program has turned the terminal's echo off for its key wait is echoed.
constexpr int kPause = 150;

// Takes the expected header text from the driver file itself, so a driver's text can change
// without an edit here. A non-void function cannot use ASSERT, so a failed read marks the test as
// failed and the text is returned as it stands.
std::string Header(const std::string& driver) {
    std::string text;
    EXPECT_EQ(0, driverinfo::ReadHeaderText(driverinfo::kKaleido, kDrivers + driver + ".BGI", text));
    return text;
}

// Gives the options with only the command line filled in; callers then set the output target, the
// working directory and the key steps. Left as they are, standard output appears on the terminal
// along with the prompts.
pty::Options Kaleido(std::vector<std::string> args) {
    pty::Options o;
    o.argv = {KALEIDO_EXE};
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    return o;
}

// Splits at "\n" and drops it. "a\nb" and "a\nb\n" both give two lines, so a missing or extra line
// end at the very end of a text cannot be seen here and needs its own check.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

using TempDir = testsupport::TempFolder;

// The modes run from 1 to 5, which is why the mode check test takes 0 and 6 as the nearest numbers
// outside the list.
std::string MemoryModeList() {
    return "BGI memory device:\n"
           "------------------\n"
           "  1  640 x 480, 16 colours\n"
           "  2  1024 x 768, 256 colours\n"
           "  3  320 x 200, 256 colours\n"
           "  4  640 x 200, 2 colours\n"
           "  5  320 x 200, 4 colours\n";
}

}  // namespace

// The command line is judged before any driver is looked for: the terminal holds the usage text
// and nothing else, neither a "not found" message nor a prompt for a path.
TEST(KaleidoCommandLine, GrammarViolationsGiveTheUsageText) {
    // The limits lie just inside these cases. 255 is still accepted as a number and only fails
    // later as an invalid mode, while 256 is already a grammar error. The plain form takes up to
    // three arguments, the settings form up to four.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"/drivers/"},                       // a directory only
        {"MEMORY", "(abc"},                  // settings without ")"
        {"MEMORY", "("},                     // a lone "("
        {"MEMORY", "256"},
        {"MEMORY", "-1"},
        {"MEMORY", "2x"},
        {"MEMORY", "99999999999"},           // beyond every integer range
        {"MEMORY", ""},
        {"MEMORY", "2", "3", "4"},           // four in the plain form
        {"MEMORY", "()", "2", "3", "4"},     // five in the settings form
    };
    for (const auto& args : cases) {
        pty::Options o = Kaleido(args);
        o.stdout_to = pty::Output::File;
        const pty::Result r = pty::run(o);
        // Names the case in failure messages by its last argument. The empty list needs its own
        // label, since back() on an empty vector is undefined.
        const std::string what = args.empty() ? "(none)" : args.back();
        EXPECT_EQ(1, r.exit_code) << what;
        EXPECT_EQ(kBanner, r.stdout_text) << what;
        EXPECT_EQ(kUsage, pty::plain(r.terminal)) << what;
    }
    // On the console the banner comes first.
    const pty::Result r = pty::run(Kaleido({}));
    EXPECT_EQ(kBanner + kUsage, pty::plain(r.terminal));
}

// All three spellings must reach the same driver and list. A "?" wins over the number after it,
// and "memory.xyz" shows that neither letter case nor the given extension matters. The terminal
// must stay empty, as no question is asked.
TEST(KaleidoModeList, ListsTheModesWithAndWithoutAQuestionMark) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {kDrivers + "MEMORY.BGI"}, {kDrivers + "MEMORY", "?", "5"}, {kDrivers + "memory.xyz"}}) {
        pty::Options o = Kaleido(args);
        o.stdout_to = pty::Output::File;
        const pty::Result r = pty::run(o);
        EXPECT_EQ(0, r.exit_code) << args[0];
        EXPECT_EQ(kBanner + Header("MEMORY") + "\n" + MemoryModeList(), r.stdout_text) << args[0];
        EXPECT_EQ("", r.terminal) << args[0];
    }
}

// Covers both edges of the list and 255, the largest number the grammar lets through. The header
// and device name still come first, so the driver has been read before the mode is refused.
TEST(KaleidoModeCheck, ModeOutsideTheListIsInvalid) {
    for (const char* mode : {"0", "6", "255"}) {
        const pty::Result r = pty::run(Kaleido({kDrivers + "MEMORY", mode}));
        EXPECT_EQ(1, r.exit_code) << mode;
        // The channels together read as one line on the console.
        EXPECT_EQ(kBanner + Header("MEMORY") + "\nBGI memory device\nMode " + mode + ": INVALID MODE\n",
                  pty::plain(r.terminal))
            << mode;
    }
}

// With no mode list to compare against, mode 5 is accepted as given: the line reads "Mode 5" with
// no description or verdict, no device name comes before it, and the run goes on to the key
// prompt.
TEST(KaleidoModeCheck, DriverWithoutSignatureIsNotChecked) {
    pty::Options o = Kaleido({kDrivers + "PLAIN", "5"});
    o.stdout_to = pty::Output::File;
    o.steps = {pty::after(kGoAhead, "\x1b", kPause)};
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(kBanner + Header("PLAIN") + "\nMode 5\n\n", r.stdout_text);
    EXPECT_EQ(kGoAhead, r.terminal);
}

// Standard output goes to a file so that the terminal holds only the message, the prompt and the
// echoed reply, which can then be compared whole.
TEST(KaleidoDriverSearch, PromptsUntilTheDriverIsFound) {
    const std::string prompt = "Enter full path to BGI driver: ";
    struct Case {
        std::string arg, cwd, reply, notFound;
    } cases[] = {
        // A directory: the name stays.
        {"nowhere/MEMORY.BGI", "/", kDrivers, "Driver nowhere/MEMORY.BGI not found."},
        // Empty: the current directory, the name stays.
        {"nowhere/MEMORY", kDrivers, "", "Driver nowhere/MEMORY.BGI not found."},
        // Directory and name: both change, the extension is ignored.
        {"/nowhere/NOPE.BGI", "/", kDrivers + "MEMORY.XYZ", "Driver /nowhere/NOPE.BGI not found."},
    };
    // Each reply leads to MEMORY.BGI, so the output is the same for every case. Only the message
    // differs, and it shows the path as it was tried: "nowhere/MEMORY" is reported with ".BGI"
    // added.
    for (const Case& c : cases) {
        pty::Options o = Kaleido({c.arg});
        o.cwd = c.cwd;
        o.stdout_to = pty::Output::File;
        o.steps = {pty::after(prompt, c.reply + "\n")};
        const pty::Result r = pty::run(o);
        EXPECT_EQ(0, r.exit_code) << c.arg;
        EXPECT_EQ(kBanner + Header("MEMORY") + "\n" + MemoryModeList(), r.stdout_text) << c.arg;
        // The typed line is echoed, then the program's own line end follows.
        EXPECT_EQ(c.notFound + "\n" + prompt + c.reply + "\n\n", pty::plain(r.terminal)) << c.arg;
    }
    // Asked again while the reply names no driver either.
    pty::Options o = Kaleido({"/nowhere/MEMORY"});
    o.stdout_to = pty::Output::File;
    // The first reply is a directory only, so the name MEMORY is kept and the next message names
    // /still/nowhere/MEMORY.BGI. The second reply gives the right directory and ends the asking.
    o.steps = {pty::after(prompt, "/still/nowhere/\n"), pty::after(prompt, kDrivers + "\n")};
    pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_NE(std::string::npos, pty::plain(r.terminal).find("Driver /still/nowhere/MEMORY.BGI not found.\n"));

    // The end of the terminal's input ends the prompt instead of asking for ever.
    o.steps = {pty::after(prompt, "\x04")};
    // The options are reused with only the steps replaced. "\x04" is Ctrl-D, which a terminal in
    // line mode turns into end of input when nothing else has been typed on the line.
    r = pty::run(o);
    EXPECT_EQ(1, r.exit_code);
    EXPECT_FALSE(r.timed_out);
    o.steps.clear();
    // Without a terminal there is nobody to ask, so the steps are cleared and the program must
    // give up by itself with the same exit code.
    o.no_tty = true;
    r = pty::run(o);
    EXPECT_EQ(1, r.exit_code);
    EXPECT_FALSE(r.timed_out);
}

// Runs the same command and key twice, changing only where standard output goes. On the shared
// console the prompt must come last: output still held in a buffer when the prompt is written
// would appear after it.
TEST(KaleidoGoAhead, EscEndsAndTheChannelsKeepTheirOrder) {
    // On the console.
    pty::Options o = Kaleido({kDrivers + "MEMORY", "1"});
    o.steps = {pty::after(kGoAhead, "\x1b", kPause)};
    pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(kBanner + Header("MEMORY") + "\nBGI memory device\nMode 1: 640 x 480, 16 colours\n\n" +
                  kGoAhead,
              pty::plain(r.terminal));
    // Standard output in a file: only the prompt stays on the console.
    o.stdout_to = pty::Output::File;
    r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(kBanner + Header("MEMORY") + "\nBGI memory device\nMode 1: 640 x 480, 16 colours\n\n",
              r.stdout_text);
    EXPECT_EQ(kGoAhead, r.terminal);
}

// F1 arrives as three bytes of which the first is the Esc byte. Read singly, it would end the run
// at the prompt, so reaching the first page proves that the sequence is taken as one key.
TEST(KaleidoGoAhead, ExtendedKeyStartsGraphicsAndEscAtAPageEnds) {
    TempDir dir;
    const std::string trace = (dir.path / "trace.txt").string();
    pty::Options o = Kaleido({kDrivers + "MEMORY", "(trace=" + trace + ")", "3", "2"});
    o.stdout_to = pty::Output::File;
    // The second key is sent after a fixed delay, because the page writes nothing on the terminal
    // that a step could wait for.
    o.steps = {pty::after(kGoAhead, "\x1bOP", kPause), pty::send("\x1b", 300)};  // F1, then Esc at the first page
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(kGoAhead + "\n", pty::plain(r.terminal));
    std::ifstream in(trace);
    std::stringstream all;
    all << in.rdbuf();
    const std::vector<std::string> lines = Lines(all.str());
    // The final start in mode 3, the write mode with option 2, the status page.
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // The mode from the command line comes back as the second number in the braces, and the
    // driver's directory is passed without the file name. The cut to 400 characters only keeps a
    // failure message short.
    EXPECT_TRUE(has("initgraph(0, 0, \"" + kDrivers + "\") -> {10, 3}")) << all.str().substr(0, 400);
    EXPECT_TRUE(has("setwritemode(16)"));
    EXPECT_TRUE(has("outtextxy(159, 2, \"Status report after InitGraph\")"));
    // The second page's title must be absent, which shows that Esc ended the run at the first page
    // and did not just move on.
    EXPECT_FALSE(has("outtextxy(159, 2, \"SetAspectRatio demonstration\")"));
    ASSERT_FALSE(lines.empty());
    // Leaving early with Esc must still close graphics, and nothing may be traced after that.
    EXPECT_EQ("closegraph()", lines.back());
}

namespace {

// One page of the run. The title serves twice: as the text to wait for before a key is sent, and
// as the start of the page's log line.
struct PageKeys {
    std::string title;
    bool dots;  // the page writes pass marks
};

// Must list the pages in the order the program shows them, since both the keys and the log check
// walk it from top to bottom. A page added, dropped or moved in the program needs the same change
// here.
const std::vector<PageKeys> kPrinterPages = {
    {"Status report after InitGraph", false},
    {"SetAspectRatio demonstration", false},
    {"FillEllipse demonstration", true},
    {"Sector demonstration", true},
    {"SetWriteMode demonstration", false},
    {"Color demonstration", false},
    {"PutPixel / GetPixel demonstration", false},
    {"GetImage / PutImage Demonstration", false},
    {"Random Bars", true},
    {"Random Solid Bars", true},
    {"Line demonstration", false},
    {"Bar / Rectangle demonstration", false},
    {"Bar3D / Rectangle demonstration", false},
    {"FloodFill demonstration", false},
    {"Arc / GetArcCoords demonstration", true},
    {"Corrected circle demonstration", true},
    {"Uncorrected circle demonstration", true},
    {"PieSlice / GetAspectRatio demonstration", false},
    {"MoveTo, LineTo demonstration", false},
    {"LineRel / MoveRel demonstration", false},
    {"Pre-defined line styles", false},
    {"User defined line styles", false},
    {"DefaultFont character set", false},
    {"TriplexFont character set", false},
    {"SmallFont character set", false},
    {"SansSerifFont character set", false},
    {"GothicFont character set", false},
    {"SetTextJustify / SetUserCharSize demo", false},
    {"SetGraphMode / RestoreCrtMode demo", false},
    {"Pre-defined fill styles", false},
    {"User defined fill styles", false},
    {"FillPoly demonstration", true},
};

// The space after the closing quote belongs to the log format; pass marks or the outcome follow
// directly after it.
std::string Quoted(const std::string& title) { return "\"" + title + "\" "; }

}  // namespace

// Standard output stays on the terminal here, so each step can wait for a page's title in the log
// before it sends a key. The same text is afterwards checked line by line.
TEST(KaleidoPrinterRun, WholeRunLogsEveryPageAndSaysGoodBye) {
    TempDir dir;
    pty::Options o = Kaleido({kDrivers + "PRINTER", "(dir=" + dir.path.string() + ")", "4"});
    o.timeout_ms = 240000;
    o.steps.push_back(pty::after(kGoAhead, "x", kPause));
    for (const PageKeys& page : kPrinterPages) {
        o.steps.push_back(pty::after(Quoted(page.title), "x"));
        // This page needs a second key: one after its title and one more once READY has appeared.
        // Its log line still looks like that of any other page.
        if (page.title == "FloodFill demonstration") o.steps.push_back(pty::after("READY ", "x"));
        // This page needs three keys: one at its title, one at the text mode prompt to return to
        // graphics, and one at the READY that follows.
        if (page.title == "SetGraphMode / RestoreCrtMode demo") {
            o.steps.push_back(pty::after("Press any key to go back to graphics ...", "x"));
            o.steps.push_back(pty::after("READY ", "x"));
        }
    }
    o.steps.push_back(pty::after("Good Bye\"\" ", "x"));
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_FALSE(r.timed_out) << pty::plain(r.terminal);

    const std::string text = pty::plain(r.terminal);
    const std::string head = kBanner + Header("PRINTER") +
                             "\nBGI Printer, sheets as PNG images\n"
                             "Mode 4: Dot-matrix sheet at 120 x 72 dpi, 960 x 792, 2 colours\n\n" +
                             kGoAhead + "\n\n";
    // Has to stop the test on a mismatch, because substr(head.size()) below throws if the text is
    // shorter than the head.
    ASSERT_EQ(head, text.substr(0, head.size()));
    const std::vector<std::string> log = Lines(text.substr(head.size()));
    std::size_t i = 0;
    for (const PageKeys& page : kPrinterPages) {
        ASSERT_LT(i, log.size()) << page.title;
        // This page fills two log lines. The first breaks off in text mode; the second begins with
        // the prompt and repeats the title once graphics is back.
        if (page.title == "SetGraphMode / RestoreCrtMode demo") {
            EXPECT_EQ(Quoted(page.title) + "Now you are in text mode.", log[i++]);
            ASSERT_LT(i, log.size());
            EXPECT_EQ("Press any key to go back to graphics ..." + Quoted(page.title) + "READY PRINTING.",
                      log[i++]);
            continue;
        }
        // The quoted title, its pass marks, the outcome.
        const std::string& line = log[i];
        const std::string start = Quoted(page.title), end = "READY PRINTING.";
        // The size check keeps the title and the outcome from overlapping, which would make the
        // unsigned subtraction below wrap around.
        ASSERT_TRUE(line.starts_with(start) && line.ends_with(end) &&
                    line.size() >= start.size() + end.size())
            << line;
        // What is left between title and outcome. For "Random Bars" the start has 14 characters
        // and the end 15, so a line of 34 leaves 5 marks.
        const std::string marks = line.substr(start.size(), line.size() - start.size() - end.size());
        // Holds for an empty string too; the next check decides whether marks had to be there.
        // Their number is left open.
        EXPECT_EQ(std::string(marks.size(), '.'), marks) << line;
        EXPECT_EQ(page.dots, !marks.empty()) << line;
        ++i;
    }
    // Exactly one line may follow the pages, the farewell. This also catches pages the table does
    // not know.
    ASSERT_EQ(i + 1, log.size());
    EXPECT_EQ("Good Bye\"\" ", log[i]);
    EXPECT_TRUE(text.ends_with("Good Bye\"\" "));  // no line end after it
    EXPECT_GE(static_cast<int>(dir.files(".png").size()), static_cast<int>(kPrinterPages.size()));
}

// Two runs that differ only in the key given to the first page: "x" prints it, Tab skips it. Esc
// then aborts the second page in both.
TEST(KaleidoPrinterRun, EscAbortsAndTabSkipsThePageWithoutASheet) {
    int sheets[2] = {0, 0};
    for (int tab = 0; tab < 2; ++tab) {
        TempDir dir;
        pty::Options o = Kaleido({kDrivers + "PRINTER", "(dir=" + dir.path.string() + ")", "4"});
        o.stdout_to = pty::Output::File;
        // The log goes to a file, so READY never reaches the terminal and the keys after the first
        // prompt are sent by time alone.
        o.steps = {pty::after(kGoAhead, "x", kPause), pty::send(tab ? "\t" : "x", 200),
                   pty::send("\x1b", 400)};
        const pty::Result r = pty::run(o);
        EXPECT_EQ(0, r.exit_code);
        const std::vector<std::string> log = Lines(r.stdout_text);
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(std::string("\"Status report after InitGraph\" READY ") + (tab ? "SKIPPED." : "PRINTING."),
                  log[log.size() - 2]);
        EXPECT_EQ("\"SetAspectRatio demonstration\" READY ABORTED.", log.back());
        sheets[tab] = static_cast<int>(dir.files(".png").size());
    }
    // The aborted second page counts the same in both runs, so the difference of one is the
    // skipped page's sheet.
    EXPECT_EQ(sheets[0] - 1, sheets[1]);
    EXPECT_GE(sheets[0], 1);
}

TEST(KaleidoRunTimeErrors, ExitWithTheRunTimeErrorNumber) {
    // A driver file that ends before its 0x1A: read past the end, 100.
    TempDir dir;
    {
        // The inner block closes the stream, so the whole file is on disk before the program opens
        // it.
        std::ofstream out(dir.path / "CUT.BGI", std::ios::binary);
        // The literal is split after "\x7f" because a hex escape takes every hex digit that
        // follows, and the B of BGI is one.
        out << "\x7f" "BGI" << "A header text without its end [BGI-INFO]";
    }
    pty::Options o = Kaleido({(dir.path / "CUT").string()});
    o.stdout_to = pty::Output::File;
    pty::Result r = pty::run(o);
    EXPECT_EQ(100, r.exit_code);
    // The banner is out before the driver is read, and nothing of the unfinished header text may
    // follow it.
    EXPECT_EQ(kBanner, r.stdout_text);
    EXPECT_TRUE(pty::plain(r.terminal).starts_with("Runtime error 100")) << r.terminal;

    // Standard output that cannot be written: disk write error, 101.
    o = Kaleido({kDrivers + "MEMORY"});
    // The driver is a good one this time, so only the output can fail. The options are built
    // afresh above to drop the cut file's path.
    o.stdout_to = pty::Output::Full;
    r = pty::run(o);
    EXPECT_EQ(101, r.exit_code);
    EXPECT_FALSE(r.timed_out);
}
