// Driver files and command lines as others may hand them to both programs:
// every case ends with its message and exit code, and nothing hangs.
#include "bad_input_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace faults;

// KALEIDO writes this to standard error and ROSTRUM to standard output, so the cases below put it
// in err for the one and at the end of out for the other.
const std::string kInvalid = "Graphics error: Invalid device driver file\n";
const std::string kReadError = "Runtime error 100: disk read error.\n";
const std::string kNoInfo = "No BGI info available.\n";
// The dashes cover the title and its colon: "BGI test memory" is 15 characters, so there are 16.
// The text has to be kept in step with kSmallModes, from which the programs make this list.
const std::string kSmallList = "BGI test memory:\n----------------\n  1  64 x 48, 16 colours\n";

// What one program shows after its banner, and how it ends.
struct Outcome {
    int exit_code;
    std::string out;  // standard output after the banner
    std::string err;  // standard error (always empty for ROSTRUM)
};

struct FileCase {
    std::string name;
    std::string bytes;  // the whole driver file
    Outcome kaleido;
    Outcome rostrum;
};

// Each case gets a fresh folder with its bytes as X.BGI, and both programs are started with X
// alone, so they show the header text and the mode list but start no mode. ROSTRUM's standard
// error is compared with an empty text, not with the case's err.
void RunFileCases(const std::vector<FileCase>& cases) {
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        dir.put("X.BGI", c.bytes);
        pty::Result k = pty::run(Program(kKaleido, dir, {"X"}));
        // A hang is checked on its own, so that it is not mistaken for a wrong exit code or
        // missing output.
        EXPECT_FALSE(k.timed_out);
        EXPECT_EQ(c.kaleido.exit_code, k.exit_code);
        EXPECT_EQ(c.kaleido.out, KaleidoAfterBanner(k.stdout_text));
        EXPECT_EQ(c.kaleido.err, k.stderr_text);
        pty::Result r = pty::run(Program(kRostrum, dir, {"X"}));
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(c.rostrum.exit_code, r.exit_code);
        EXPECT_EQ(c.rostrum.out, RostrumAfterBanner(r.stdout_text));
        EXPECT_EQ("", r.stderr_text);
    }
}

// The names carry their number (m1, m2, ...), so a list shows which modes were kept. The same text
// serves both sides of the limit: 100 modes are accepted and 101 make the file invalid.
std::string Modes(int n) {
    std::string d = "device memory\ntitle \"BGI many\"\n";
    for (int i = 1; i <= n; ++i) d += ModeLine("m" + std::to_string(i), "size=8x8 colours=2 pages=1 aspect=1/1");
    return d;
}

}  // namespace

TEST(BadDriverFile, HeaderTextFaults) {
    const std::string sig = "[BGI-INFO]";
    const std::string mega(1 << 20, 'h');
    // The signature stands in front, so it survives the cut to 255 characters in KALEIDO and to
    // 128 in ROSTRUM, and both go on to the description.
    const std::string mega_sig = sig + mega;
    // Without the end byte KALEIDO stops with error 100 and shows no text at all. ROSTRUM takes
    // what it got: without a signature that is a normal end with "No BGI info available.", with
    // one it goes on to the description and fails there with code 1. A signature that is cut off
    // counts as absent: after 300 other characters it lies beyond both stores. Texts with zero
    // bytes are built with an explicit length, since a plain literal would end at the first zero.
    RunFileCases({
        {"empty file", "", {100, "", kReadError}, {0, "\n" + kNoInfo, ""}},
        {"shorter than the marker", "\x7f" "BG", {100, "", kReadError}, {0, "\n" + kNoInfo, ""}},
        {"the marker alone", "\x7f" "BGI", {100, "", kReadError}, {0, "\n" + kNoInfo, ""}},
        {"no end byte", "\x7f" "BGI" + sig + " text", {100, "", kReadError},
         {1, sig + " text\n" + kInvalid, ""}},
        {"a megabyte of header text without its end", "\x7f" "BGI" + mega_sig, {100, "", kReadError},
         {1, mega_sig.substr(0, 128) + "\n" + kInvalid, ""}},
        {"a megabyte of header text", DriverFile(mega_sig, kSmallModes),
         {0, mega_sig.substr(0, 255) + "\n" + kSmallList, ""},
         {0, mega_sig.substr(0, 128) + "\n" + kSmallList, ""}},
        {"signature beyond both stores", DriverFile(std::string(300, 'h') + sig, kSmallModes),
         {0, std::string(255, 'h') + "\n" + kNoInfo, ""}, {0, std::string(128, 'h') + "\n" + kNoInfo, ""}},
        {"zero byte before the signature", DriverFile(std::string("ab\0", 3) + sig, kSmallModes),
         {0, std::string("ab\0", 3) + sig + "\n" + kSmallList, ""}, {0, "ab\n" + kNoInfo, ""}},
        {"zero bytes after the signature", DriverFile(sig + std::string("\0\0z", 3), kSmallModes),
         {0, sig + std::string("\0\0z", 3) + "\n" + kSmallList, ""}, {0, sig + "\n" + kSmallList, ""}},
        {"header text of 0x1A alone", DriverFile("", kSmallModes), {0, "\n" + kNoInfo, ""},
         {0, "\n" + kNoInfo, ""}},
    });
}

// Escape sequences in a driver's texts reach a terminal in caret notation
// and a file as they are; the dashes count the title's bytes either way.
TEST(BadDriverFile, ControlBytesInDriverTexts) {
    const std::string header = "[BGI-INFO] \x1b]0;owned\x07\r\nline two\x7f";
    // Eight bytes, as the escape byte counts for one, so with the colon there are nine dashes. On
    // a terminal the title takes nine columns before its colon, yet the dashes stay at nine.
    const std::string title = "BGI \x1b[2J";
    const std::string mode = "m \x1b[?1049h";
    Folder dir;
    dir.put("X.BGI", DriverFile(header, "device memory\ntitle \"" + title + "\"\n" +
                                             ModeLine(mode, "size=8x8 colours=2 pages=1 aspect=1/1")));
    const std::string dashes = "---------\n";
    const std::string exact = header + "\n" + title + ":\n" + dashes + "  1  " + mode + "\n";
    const std::string shown = "[BGI-INFO] ^[]0;owned^G\r\nline two^?\nBGI ^[[2J:\n" + dashes + "  1  m ^[[?1049h\n";
    EXPECT_EQ(exact, KaleidoAfterBanner(pty::run(Program(kKaleido, dir, {"X"})).stdout_text));
    // Program sends standard output to a file, so both programs have to hand over the control
    // bytes unchanged here.
    EXPECT_EQ(exact, RostrumAfterBanner(pty::run(Program(kRostrum, dir, {"X"})).stdout_text));
    for (const std::string& program : {kKaleido, kRostrum}) {
        SCOPED_TRACE(program);
        pty::Options o = Program(program, dir, {"X"});
        o.stdout_to = pty::Output::Terminal;
        const pty::Result r = pty::run(o);
        EXPECT_EQ(0, r.exit_code);
        // The raw terminal text is searched, before pty::plain has worked on it, so an escape byte
        // from the driver file cannot go unnoticed.
        EXPECT_EQ(std::string::npos, r.terminal.find('\x1b')) << r.terminal;
        // The terminal text still has the banner in front, so only its end is compared.
        EXPECT_TRUE(pty::plain(r.terminal).ends_with(shown)) << pty::plain(r.terminal);
    }
    // KALEIDO's mode check shows the title and the mode name the same way.
    pty::Options o = Program(kKaleido, dir, {"X", "1"});
    o.stdout_to = o.stderr_to = pty::Output::Terminal;
    // Esc at the prompt is a normal end with exit code 0. By then the title and the mode line are
    // already on the terminal.
    o.steps = {pty::after(kGoAhead, "\x1b", 100)};
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(std::string::npos, r.terminal.find('\x1b')) << r.terminal;
    EXPECT_NE(std::string::npos, pty::plain(r.terminal).find("\nBGI ^[[2J\nMode 1: m ^[[?1049h\n"))
        << pty::plain(r.terminal);
}

TEST(BadDriverFile, EveryKindOfMalformedDescription) {
    const std::string dev = "device memory\n";
    // These fields are valid, so that an entry built on them fails for its one named fault and not
    // for its size, colours, pages or aspect.
    const std::string ok = "size=8x8 colours=2 pages=1 aspect=1/1";
    // Every entry has to be refused as a whole, with the same message. Several lie one step beyond
    // a value that ModesAtTheLimitsAreListed accepts: height 8193 against 8192, 257 pages against
    // 256, aspect 65536 against 65535 and 101 modes against 100. The twenty nines of the huge
    // width do not fit in 64 bits. 0xFF never occurs in UTF-8, and 0xC0 0xAF is a two-byte form of
    // the slash, which UTF-8 forbids.
    const std::vector<std::pair<std::string, std::string>> descriptions = {
        {"empty", ""},
        {"blank lines and comments only", "\n# nothing\n\n"},
        {"no device", ModeLine("m", ok)},
        {"device twice", dev + dev + ModeLine("m", ok)},
        {"unknown device", "device plotter\n" + ModeLine("m", ok)},
        {"quoted device", "device \"memory\"\n" + ModeLine("m", ok)},
        {"device with two words", "device memory window\n" + ModeLine("m", ok)},
        {"no mode", dev},
        {"title after a mode", dev + ModeLine("m", ok) + "title \"BGI t\"\n"},
        {"title twice", dev + "title a\ntitle b\n" + ModeLine("m", ok)},
        {"empty title", dev + "title \"\"\n" + ModeLine("m", ok)},
        {"unknown item", dev + "colour 3\n" + ModeLine("m", ok)},
        {"quoted item name", dev + "\"mode\" m " + ok + "\n"},
        {"mode without a name", dev + "mode\n"},
        {"mode with an empty name", dev + ModeLine("", ok)},
        {"mode without size", dev + "mode m colours=2 pages=1 aspect=1/1\n"},
        {"mode without aspect", dev + "mode m size=8x8 colours=2 pages=1\n"},
        {"field twice", dev + ModeLine("m", ok + " pages=1")},
        {"unknown field", dev + ModeLine("m", ok + " depth=8")},
        {"field without a value", dev + ModeLine("m", ok + " size")},
        {"quoted field", dev + ModeLine("m", ok + " \"pages=1\"")},
        {"width 0", dev + ModeLine("m", "size=0x8 colours=2 pages=1 aspect=1/1")},
        {"height 8193", dev + ModeLine("m", "size=8x8193 colours=2 pages=1 aspect=1/1")},
        {"negative width", dev + ModeLine("m", "size=-8x8 colours=2 pages=1 aspect=1/1")},
        {"size without height", dev + ModeLine("m", "size=8x colours=2 pages=1 aspect=1/1")},
        {"size beyond every integer", dev + ModeLine("m", "size=99999999999999999999x8 colours=2 pages=1 aspect=1/1")},
        {"3 colours", dev + ModeLine("m", "size=8x8 colours=3 pages=1 aspect=1/1")},
        {"512 colours", dev + ModeLine("m", "size=8x8 colours=512 pages=1 aspect=1/1")},
        {"0 pages", dev + ModeLine("m", "size=8x8 colours=2 pages=0 aspect=1/1")},
        {"257 pages", dev + ModeLine("m", "size=8x8 colours=2 pages=257 aspect=1/1")},
        {"aspect 0", dev + ModeLine("m", "size=8x8 colours=2 pages=1 aspect=0/1")},
        {"aspect 65536", dev + ModeLine("m", "size=8x8 colours=2 pages=1 aspect=1/65536")},
        {"aspect without its slash", dev + ModeLine("m", "size=8x8 colours=2 pages=1 aspect=1")},
        {"unclosed quote", dev + "mode \"m size=8x8 colours=2 pages=1 aspect=1/1\n"},
        {"quote glued to a word", dev + "mode \"m\"x " + ok + "\n"},
        {"101 modes", Modes(101)},
        {"not UTF-8", dev + ModeLine("m\xff", ok)},
        {"overlong UTF-8", dev + ModeLine("m\xc0\xaf", ok)},
        {"zero byte", dev + ModeLine(std::string("m\0", 2), ok)},
    };
    std::vector<FileCase> cases;
    // The header text is good in all of them, so both programs show it before the description
    // fails. A new entry therefore needs only a name and its text.
    for (const auto& [name, text] : descriptions)
        cases.push_back({name, DriverFile("[BGI-INFO]", text), {1, "[BGI-INFO]\n", kInvalid},
                         {1, "[BGI-INFO]\n" + kInvalid, ""}});
    RunFileCases(cases);
}

TEST(BadDriverFile, ModesAtTheLimitsAreListed) {
    std::string hundred = "BGI many:\n---------\n";
    // The number is padded to three places and followed by two spaces: "  9  m9", " 10  m10", "100
    // m100".
    for (int i = 1; i <= 100; ++i) hundred += (i < 100 ? (i < 10 ? "  " : " ") : "") + std::to_string(i) + "  m" + std::to_string(i) + "\n";
    // Each numeric field except colours is at its upper or lower limit in one of the two modes;
    // the aspect is at both at once, as 65535/1 and 1/65535.
    const std::string largest = "device memory\ntitle \"BGI edge\"\n" +
                                ModeLine("largest", "size=8192x8192 colours=256 pages=256 aspect=65535/1") +
                                ModeLine("smallest", "size=1x1 colours=2 pages=1 aspect=1/65535");
    const std::string edge_list = "BGI edge:\n---------\n  1  largest\n  2  smallest\n";
    RunFileCases({
        {"100 modes", DriverFile("[BGI-INFO]", Modes(100)), {0, "[BGI-INFO]\n" + hundred, ""},
         {0, "[BGI-INFO]\n" + hundred, ""}},
        {"largest and smallest modes", DriverFile("[BGI-INFO]", largest), {0, "[BGI-INFO]\n" + edge_list, ""},
         {0, "[BGI-INFO]\n" + edge_list, ""}},
    });
}

// A title and no mode: the list is the title and its dashes, and every mode
// asked for is beyond the last one.
TEST(BadDriverFile, TitleAloneListsNoModes) {
    // The title makes the difference: a device line with neither title nor mode is among the
    // malformed descriptions, while this one is accepted and listed with exit code 0.
    const std::string title_only = DriverFile("[BGI-INFO]", "device window\ntitle \"BGI t\"\n");
    const std::string list = "[BGI-INFO]\nBGI t:\n------\n";
    RunFileCases({{"title only", title_only, {0, list, ""}, {0, list, ""}}});
    Folder dir;
    dir.put("X.BGI", title_only);
    // Modes are numbered from 1, so 0 is never a mode, and 1 would be the first if there were one.
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        const pty::Result r = pty::run(Program(kKaleido, dir, {"X", mode}));
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(1, r.exit_code);
        // The line breaks off after "Mode 0: " because the verdict goes to the other stream. Read
        // together on a terminal, the two make one line.
        EXPECT_EQ("[BGI-INFO]\nBGI t\nMode " + std::string(mode) + ": ", KaleidoAfterBanner(r.stdout_text));
        EXPECT_EQ("INVALID MODE\n", r.stderr_text);
    }
}

// The largest and the smallest mode run as far as the first page and end
// there with Esc.
TEST(BadDriverFile, ModesAtTheLimitsStartGraphics) {
    Folder dir;
    // At one byte per pixel the 256 pages of the largest mode would come to 8192 x 8192 x 256
    // bytes, or 16 GiB, so a start that filled every page at once would be likely to run out of
    // memory or time here.
    dir.put("X.BGI", DriverFile("[BGI-INFO]", "device memory\ntitle \"BGI edge\"\n" +
                                                  ModeLine("largest", "size=8192x8192 colours=256 pages=256 aspect=65535/1") +
                                                  ModeLine("smallest", "size=1x1 colours=2 pages=1 aspect=1/65535")));
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(mode);
        pty::Options o = Program(kKaleido, dir, {"X", mode});
        o.stderr_to = pty::Output::Terminal;
        // The first key answers the prompt and lets the graphics start; the Esc is meant for the
        // page that follows.
        o.steps = {pty::after(kGoAhead, "x", 150), pty::send("\x1b", 1500)};
        // The largest mode has far more to draw than the others, so it gets three times the usual
        // limit.
        o.timeout_ms = 60000;
        const pty::Result r = pty::run(o);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(0, r.exit_code);
        // Exit code 0 alone would also fit a run that ended at the prompt; two steps done show
        // that the second key was sent as well.
        EXPECT_EQ(2, r.steps_done);
    }
}

TEST(BadDriverPath, DirectoriesAndFilesThatCannotBeRead) {
    Folder dir;
    // D is a folder and F, made next, a named pipe. Opening a pipe for reading normally waits for
    // a writer, and none ever comes, so a program that simply opened F would hang until the time
    // limit. Both names have to be reported as not found instead.
    std::filesystem::create_directory(dir.path / "D.BGI");
    ::mkfifo((dir / "F.BGI").c_str(), 0644);
    // No terminal, so KALEIDO's prompt for another path ends the run.
    for (const char* name : {"D", "F"}) {
        SCOPED_TRACE(name);
        pty::Options o = Program(kKaleido, dir, {name});
        o.no_tty = true;
        const pty::Result k = pty::run(o);
        EXPECT_FALSE(k.timed_out);
        EXPECT_EQ(1, k.exit_code);
        EXPECT_EQ(std::string("Driver ") + name + ".BGI not found.\nEnter full path to BGI driver: \n"
                  "No terminal to read a line from.\n", k.stderr_text);
        // ROSTRUM reports the missing driver on standard output and does not ask for another path,
        // so it needs no no_tty.
        const pty::Result r = pty::run(Program(kRostrum, dir, {name}));
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(1, r.exit_code);
        EXPECT_EQ(std::string("Driver ") + name + ".BGI not found.\n", RostrumAfterBanner(r.stdout_text));
    }
}

// Names that differ only in case: both programs show the header text of the
// file the library then starts (its title shows which), the exact name
// first, else the first in byte order, whatever order the folder lists them in.
TEST(BadDriverPath, NamesThatDifferOnlyInCase) {
    struct Case { std::vector<std::string> files; std::string asked, taken; };
    // Files are made in the order given, which is unlike byte order. In the third case no name is
    // exactly ABC, and Abc comes before aBc and abC because a capital A (0x41) sorts before a
    // small a (0x61).
    const std::vector<Case> cases = {
        {{"abC", "Abc", "aBc", "ABc", "AbC", "aBC", "ABC"}, "abc", "ABC"},
        {{"abC", "Abc", "aBc", "ABc", "AbC", "aBC", "ABC"}, "Abc", "Abc"},
        {{"abC", "aBc", "Abc"}, "ABC", "Abc"},
        {{"abc"}, "ABC", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked + " -> " + c.taken);
        Folder dir;
        for (const std::string& f : c.files)
            dir.put(f + ".BGI", DriverFile("[BGI-INFO] " + f, "device memory\ntitle \"BGI " + f + "\"\n" +
                                                               ModeLine("m", "size=8x8 colours=2 pages=1 aspect=1/1")));
        // Each file carries its own name twice: in the header text, which the program reads, and
        // in the title, which comes from the driver the library started. If the two picked
        // different files, the names would differ.
        const std::string shown = "[BGI-INFO] " + c.taken + "\nBGI " + c.taken + ":\n";
        const pty::Result k = pty::run(Program(kKaleido, dir, {c.asked}));
        EXPECT_EQ(0, k.exit_code);
        EXPECT_TRUE(KaleidoAfterBanner(k.stdout_text).starts_with(shown)) << k.stdout_text;
        const pty::Result r = pty::run(Program(kRostrum, dir, {c.asked}));
        EXPECT_EQ(0, r.exit_code);
        EXPECT_TRUE(RostrumAfterBanner(r.stdout_text).starts_with(shown)) << r.stdout_text;
    }
}

// Only "/" separates folders: backslashes and a drive colon belong to the
// name, which is then cut to its eight characters like any other.
TEST(BadDriverPath, BackslashAndColonArePartOfTheName) {
    Folder dir;
    dir.put("C:\\DRV\\X.BGI", DriverFile("[BGI-INFO]", kSmallModes));
    // The ending .XYZ gives way to .BGI. "C:\DRV\X" is exactly eight characters, so nothing is cut
    // and the file above is found.
    const pty::Result k = pty::run(Program(kKaleido, dir, {"C:\\DRV\\X.XYZ"}));
    EXPECT_EQ(0, k.exit_code);
    EXPECT_EQ("[BGI-INFO]\n" + kSmallList, KaleidoAfterBanner(k.stdout_text));
    const pty::Result r = pty::run(Program(kRostrum, dir, {"C:\\DRV\\X.XYZ"}));
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ("[BGI-INFO]\n" + kSmallList, RostrumAfterBanner(r.stdout_text));
    const pty::Result missing = pty::run(Program(kRostrum, dir, {"C:\\DRV\\NONE.XYZ"}));
    EXPECT_EQ(1, missing.exit_code);
    // "C:\DRV\NONE" has eleven characters; the first eight are "C:\DRV\N".
    EXPECT_EQ("Driver C:\\DRV\\N.BGI not found.\n", RostrumAfterBanner(missing.stdout_text));
}

// Permissions bind only others than root: the programs run as an ordinary
// user for this case when the test runs as root.
TEST(BadDriverPath, FileWithoutReadPermission) {
    Folder dir;
    ::chmod(dir.path.c_str(), 0755);
    // The file has to be written before its permissions are taken away. The folder was opened to
    // others above, so that the other user can reach the file and only the file itself refuses
    // him.
    dir.put("U.BGI", DriverFile("[BGI-INFO]", kSmallModes));
    ::chmod((dir / "U.BGI").c_str(), 0);
    std::vector<std::string> as_user;
    if (::geteuid() == 0) {
        if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv to run as another user";
        // Root's supplementary groups are dropped too, so that no group right is left over from
        // root.
        as_user = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    // This only builds the options; pty::run starts the program. When the test does not run as
    // root, as_user is empty and the command stays as Program made it.
    auto run = [&](const std::string& program) {
        pty::Options o = Program(program, dir, {"U"});
        o.argv.insert(o.argv.begin(), as_user.begin(), as_user.end());
        // Pipes, since the user could not write the runner's output files.
        o.stdout_to = o.stderr_to = pty::Output::Pipe;
        return o;
    };
    const pty::Result k = pty::run(run(kKaleido));
    // The file is there but cannot be opened, so KALEIDO ends with run-time error 5 and does not
    // ask for another path. ROSTRUM makes no such difference and calls the driver not found.
    EXPECT_EQ(5, k.exit_code);
    EXPECT_EQ("Runtime error 5: file access denied.\n", k.stderr_text);
    const pty::Result r = pty::run(run(kRostrum));
    EXPECT_EQ(1, r.exit_code);
    EXPECT_EQ("Driver U.BGI not found.\n", RostrumAfterBanner(r.stdout_text));
}

TEST(BadArguments, TenThousandCharacters) {
    Folder dir;
    dir.put("MEMORY.BGI", DriverFile("[BGI-INFO]", kSmallModes));
    // The same digits serve as a mode number too large for any integer, as an option and as a
    // driver name.
    const std::string huge(10000, '7');
    const std::string settings = "(" + std::string(9998, 's') + ")";
    // Cut to the text's 255 characters, then to 67 of directory and 8 of name.
    const std::string path = std::string(100, 'd') + "/MEMORY" + std::string(9893, 'x');
    struct Case {
        std::vector<std::string> args;
        int exit_code;
    };
    for (const Case& c : std::vector<Case>{
             {{"MEMORY", huge}, 1},             // mode
             {{"MEMORY", settings}, 1},         // settings beyond the text's 255
             {{"MEMORY", "?", huge}, 0},        // a bad option is no error
             {{huge}, 1},                       // not found, no terminal to ask
             {{path}, 1},
         }) {
        SCOPED_TRACE(c.args.back().substr(0, 12));
        pty::Options o = Program(kKaleido, dir, c.args);
        // A driver that is not found makes KALEIDO ask for a path; without a terminal that ends
        // the run with code 1 instead of waiting.
        o.no_tty = true;
        const pty::Result r = pty::run(o);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(c.exit_code, r.exit_code);
    }
    // The prompt names the path as it was cut.
    pty::Options o = Program(kKaleido, dir, {path});
    o.no_tty = true;
    // The slash is the 101st character, so the cut to 67 takes it away and the folder's letters
    // run straight into the name. Of "MEMORYxxx..." eight characters are left, which gives
    // MEMORYxx.
    EXPECT_NE(std::string::npos, pty::run(o).stderr_text.find(
                                     "Driver " + std::string(67, 'd') + "MEMORYxx.BGI not found.\n"));

    for (const Case& c : std::vector<Case>{
             {{"MEMORY", settings}, 1},  // beyond the 80-character store: usage
             {{huge}, 1},                // cut to 80: not found
             {{path}, 1},
         }) {
        SCOPED_TRACE(c.args.back().substr(0, 12));
        const pty::Result r = pty::run(Program(kRostrum, dir, c.args));
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(c.exit_code, r.exit_code);
        EXPECT_EQ("", r.stderr_text);
    }
}

TEST(BadArguments, SettingsAtAndBeyondTheirStores) {
    Folder dir;
    dir.put("MEMORY.BGI", DriverFile("[BGI-INFO]", kSmallModes));
    // The whole argument is n + 2 characters long, as the parentheses come on top.
    auto settings = [](std::size_t n) { return "(" + std::string(n, 's') + ")"; };
    // KALEIDO's texts hold 255 characters: 253 between the parentheses.
    for (const auto& [inner, exit_code] : std::vector<std::pair<std::size_t, int>>{{253, 0}, {254, 1}}) {
        SCOPED_TRACE(inner);
        const pty::Result r = pty::run(Program(kKaleido, dir, {"MEMORY", settings(inner)}));
        EXPECT_EQ(exit_code, r.exit_code);
        EXPECT_EQ(exit_code == 0 ? "[BGI-INFO]\n" + kSmallList : "", KaleidoAfterBanner(r.stdout_text));
    }
    // ROSTRUM's store holds 80.
    for (const auto& [inner, exit_code] : std::vector<std::pair<std::size_t, int>>{{80, 0}, {81, 1}}) {
        SCOPED_TRACE(inner);
        const pty::Result r = pty::run(Program(kRostrum, dir, {"MEMORY", settings(inner)}));
        EXPECT_EQ(exit_code, r.exit_code);
        // The usage line is 42 characters with its line break. Only that much is compared on
        // failure, so more text may follow it; on success the whole output has to match.
        EXPECT_EQ(exit_code == 0 ? "[BGI-INFO]\n" + kSmallList : "Usage: ROSTRUM Driver [(Options)] [>File]\n",
                  RostrumAfterBanner(r.stdout_text).substr(0, exit_code == 0 ? std::string::npos : 42));
    }
}
