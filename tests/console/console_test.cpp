// The keyboard as a program sees it: terminal escape sequences as PC codes,
// line input with its limits, the break key, and a missing keyboard.
#include "console.h"
#include "pty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Most tests here run this helper program on a pseudo-terminal, type at it in timed steps, and
// compare its exit code, its piped output and the terminal's text; the last test calls the console
// functions directly. BINARY_DIR is joined to the path as a string literal, so it has to end in a
// slash.
const std::string kProbe = BINARY_DIR "tests/console/key_probe";

// The first argument picks what the helper does. Its standard output goes to a pipe, which keeps
// the results apart from echo, messages and bells on the terminal. The time limit turns a helper
// that waits for ever into a failed test.
pty::Result probe(std::vector<std::string> args, std::vector<pty::Step> steps,
                  bool no_tty = false) {
    pty::Options o;
    o.argv = {kProbe};
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    o.steps = std::move(steps);
    o.stdout_to = pty::Output::Pipe;
    o.stdin_null = true;  // the keyboard is the controlling terminal, not stdin
    o.no_tty = no_tty;
    o.timeout_ms = 5000;
    return pty::run(o);
}

// typed holds the raw bytes the terminal sends, codes the decimal numbers the program should read,
// with a blank between them. An extended key counts as two codes, 0 and the scan code.
struct KeyCase {
    const char* typed;
    const char* codes;
};

TEST(TerminalKeys, EscapeSequencesBecomePcCodes) {
    // Strings such as "\x1b" "a" are split because a hex escape takes in as many hex digits as
    // follow, and the letter would become part of the number.
    const KeyCase cases[] = {
        {"a", "97"}, {"\r", "13"}, {"\x7f", "8"}, {"\t", "9"}, {"\x08", "8"},
        {"\x1bOP", "0 59"}, {"\x1bOQ", "0 60"}, {"\x1bOR", "0 61"}, {"\x1bOS", "0 62"},
        {"\x1b[11~", "0 59"}, {"\x1b[15~", "0 63"}, {"\x1b[17~", "0 64"},
        {"\x1b[21~", "0 68"}, {"\x1b[23~", "0 133"}, {"\x1b[24~", "0 134"},
        {"\x1b[[A", "0 59"}, {"\x1b[[E", "0 63"},
        {"\x1b[A", "0 72"}, {"\x1b[B", "0 80"}, {"\x1b[C", "0 77"}, {"\x1b[D", "0 75"},
        {"\x1bOA", "0 72"}, {"\x1b[1;5D", "0 115"}, {"\x1b[1;2R", "0 86"}, {"\x1b[15;5~", "0 98"},
        {"\x1b[H", "0 71"}, {"\x1b[F", "0 79"}, {"\x1b[1~", "0 71"}, {"\x1b[4~", "0 79"},
        {"\x1b[5~", "0 73"}, {"\x1b[6~", "0 81"}, {"\x1b[2~", "0 82"}, {"\x1b[3~", "0 83"},
        {"\x1bx", "0 45"}, {"\x1bQ", "0 16"}, {"\x1b" "a", "0 30"}, {"\x1bm", "0 50"},
        {"\x1b" "1", "0 120"}, {"\x1b]", "0 27"},
        {"\x1b[99~z", "122"},  // an unknown sequence is swallowed whole
    };
    for (const KeyCase& c : cases) {
        std::string expected = std::string(c.codes) + " ";
        // The helper prints a blank after each code, so counting blanks gives the number of codes
        // to ask for: "0 59 " makes 2. Asking for more would leave it waiting for a key that does
        // not come.
        int count = static_cast<int>(std::count(expected.begin(), expected.end(), ' '));
        pty::Result r = probe({"keys", std::to_string(count)}, {pty::after("ready", c.typed)});
        EXPECT_EQ(0, r.exit_code) << pty::plain(r.terminal);
        EXPECT_EQ(expected, r.stdout_text) << "typed: " << testing::PrintToString(c.typed);
    }
}

TEST(TerminalKeys, LoneEscIsTheEscKey) {
    // Esc alone, then a letter well after the lone-Esc interval: two keys.
    pty::Result r = probe({"keys", "2"}, {pty::after("ready", "\x1b"), pty::send("a", 300)});
    EXPECT_EQ("27 97 ", r.stdout_text);
    // Esc Esc: the first is the key, the second starts over.
    r = probe({"keys", "3"}, {pty::after("ready", "\x1b\x1b[A")});
    EXPECT_EQ("27 0 72 ", r.stdout_text);
    // A sequence cut off by a pause is dropped; what comes after is a key.
    r = probe({"keys", "1"}, {pty::after("ready", "\x1b[1"), pty::send("A", 300)});
    EXPECT_EQ("65 ", r.stdout_text);
    // Esc and "[" alone is what Alt+[ sends.
    r = probe({"keys", "3"}, {pty::after("ready", "\x1b["), pty::send("A", 300)});
    EXPECT_EQ("0 26 65 ", r.stdout_text);
}

TEST(TerminalKeys, RepliesInPiecesAndReportsNobodyAskedForAreNoKeys) {
    const std::vector<pty::Step> steps = {
        // While the query waits: a colour report, then the answer, in pieces
        // at 0, 20, 50, 100 and 300 ms, one cut right after an Esc.
        pty::after("\x1b[c", "\x1b]11;rgb:00"),
        pty::send("00/0000/0000\x1b\\\x1b", 20),
        pty::send("[?62;4", 30),
        pty::send(";22", 50),
        pty::send("c", 200),
        // After it: reports of every kind among the keys. The answer closed
        // the query's window, so a lone Esc is the Esc key again.
        pty::after("answered", "\x1bP>|term 1.0\x1b\\\x1b[>0;276;0c\x1b[24;80R\x1b]11;rgb:ffff/ffff/ffff\x07" "a"
                               "\x1b_Gi=1;OK\x1b\\\x1b[?62;4c"),
        pty::send("\x1b", 300),
        pty::send("b", 300),
    };
    const pty::Result r = probe({"ask", "3"}, steps);
    EXPECT_EQ(0, r.exit_code) << pty::plain(r.terminal);
    EXPECT_EQ(static_cast<int>(steps.size()), r.steps_done);
    EXPECT_EQ("97 27 98 ", r.stdout_text);
}

TEST(TerminalKeys, PollInABusyLoopSeesTheKey) {
    // Poll mode prints the bare code, without the blank that follows each one in keys mode.
    pty::Result r = probe({"poll"}, {pty::after("ready", "z", 50)});
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ("122", r.stdout_text);
}

TEST(TerminalKeys, BreakEndsThroughTheExitProceduresAndRestoresTheTerminal) {
    // Five keys are asked for but only one comes before Ctrl+C, so the helper is stopped in the
    // middle of a wait. 130 is the usual 128 + 2 for an interrupt. The exit procedure's text after
    // 97 shows that the program ended in order.
    pty::Result r = probe({"restored", "5"}, {pty::after("ready", "a"), pty::send("\x03", 50)});
    EXPECT_EQ(130, r.exit_code);
    EXPECT_EQ("97 [exit proc]", r.stdout_text);
    EXPECT_NE(std::string::npos, r.terminal.find("[line mode]")) << r.terminal;

    // The same check for a normal end, where the terminal must be back in line mode too.
    r = probe({"restored", "1"}, {pty::after("ready", "q")});
    EXPECT_EQ(0, r.exit_code);
    EXPECT_NE(std::string::npos, r.terminal.find("[line mode]")) << r.terminal;
}

// With no controlling terminal there is no keyboard to wait for, so both ways of reading keys must
// give up with exit code 1 and must not hang or spin. Line input says so in its own words.
TEST(NoKeyboard, KeyWaitAndPollEndWithAMessage) {
    for (const char* what : {"keys", "poll"}) {
        pty::Result r = probe({what}, {}, /*no_tty=*/true);
        EXPECT_FALSE(r.timed_out) << what;
        EXPECT_EQ(1, r.exit_code) << what;
        EXPECT_NE(std::string::npos, r.terminal.find("No keyboard")) << r.terminal;
    }
    pty::Result r = probe({"lines", "1"}, {}, /*no_tty=*/true);
    EXPECT_EQ(1, r.exit_code);
    EXPECT_NE(std::string::npos, r.terminal.find("No terminal")) << r.terminal;
}

TEST(LineInput, EchoesAndKeepsAtMost126Characters) {
    std::string long_line(130, 'k');
    // Each step waits for its own "line?" prompt, so the second line is not typed while the first
    // is still being read. Of its 130 characters the last 4 are dropped, and the return still ends
    // the line.
    pty::Result r = probe({"lines", "2"}, {pty::after("line?", "/drv/NAME.BGI\r"),
                                           pty::after("line?", long_line + "\r")});
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ("[/drv/NAME.BGI][" + std::string(126, 'k') + "]", r.stdout_text);
    EXPECT_NE(std::string::npos, r.terminal.find("/drv/NAME.BGI")) << "no echo";
}

TEST(LineInput, EndOfInputEndsTheProgram) {
    // Ctrl+D on an empty line is the end of input. The line read before it has already been
    // printed and stays in the output.
    pty::Result r = probe({"lines", "2"}, {pty::after("line?", "x\r"), pty::after("line?", "\x04")});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(1, r.exit_code);
    EXPECT_EQ("[x]", r.stdout_text);
    EXPECT_NE(std::string::npos, r.terminal.find("End of input")) << r.terminal;
}

TEST(Sound, OneBellOnTheTerminalNeverOnStandardOutput) {
    pty::Result r = probe({"sound"}, {});
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ("", r.stdout_text);
    // Exactly one bell is expected: none would mean silence, and more would mean that the tone was
    // repeated.
    EXPECT_EQ(1, std::count(r.terminal.begin(), r.terminal.end(), '\a')) << r.terminal;
}

TEST(FedKeys, ShareTheQueueWithWindowKeysInOrder) {
    // The length is given because of the zero byte. The three sources, fed text, an extended key
    // and a plain key, share one queue and come out in the order they went in; the extended key
    // adds a 0 before its 59.
    console::feed_keys(std::string("a\0\x48", 3));
    console::push_extended_key(59);
    console::push_key('z');
    EXPECT_TRUE(console::keypressed());
    const int expected[] = {'a', 0, 72, 0, 59, 'z'};
    for (int code : expected) EXPECT_EQ(code, console::readkey());
    // The first readline keeps 126 of the 200 characters and discards the other 74 up to the
    // return, so the second starts cleanly at "next", which its own limit of 3 cuts to "nex".
    console::feed_keys(std::string(200, 'n') + "\rnext\r");
    EXPECT_EQ(std::string(126, 'n'), console::readline());
    EXPECT_EQ("nex", console::readline(3));
}

}  // namespace
