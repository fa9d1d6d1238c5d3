// The terminal's bytes decoded to the PC's codes: xterm's modifier
// parameters, the older SS3 form, rxvt's and the Linux console's own forms,
// Alt as an Esc prefix; and, on a clock of the test's own, what waits for the
// rest of a sequence, for how long, and what is dropped instead of becoming
// keys (the terminal's replies and reports, sequences broken off).
#include "internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::detail::Clock;
using console::detail::KeyBytes;

std::string Text(const std::vector<int>& codes) {
    std::string text;
    for (int c : codes) text += (text.empty() ? "" : " ") + std::to_string(c);
    return text;
}

// The codes of bytes that came in one read, decoded at once; `held` tells
// whether anything still waits for more.
std::string Decode(std::string_view bytes, bool* held = nullptr) {
    KeyBytes input;
    const Clock::time_point now{};
    std::vector<int> codes;
    input.add(bytes, now);
    input.decode(now, codes);
    if (held) *held = !input.empty();
    return Text(codes);
}

struct Case {
    std::string_view typed;
    const char* codes;
};

TEST(DecodeKeys, ModifiedFunctionAndCursorKeys) {
    const Case cases[] = {
        // Shift, Ctrl and Alt with F1..F10 (xterm), over both sequence forms.
        {"\x1b[1;2P", "0 84"}, {"\x1b[1;2R", "0 86"}, {"\x1b[15;2~", "0 88"}, {"\x1b[21;2~", "0 93"},
        {"\x1b[1;5P", "0 94"}, {"\x1b[1;5S", "0 97"}, {"\x1b[17;5~", "0 99"}, {"\x1b[21;5~", "0 103"},
        {"\x1b[1;3P", "0 104"}, {"\x1b[1;3Q", "0 105"}, {"\x1b[20;3~", "0 112"}, {"\x1b[21;3~", "0 113"},
        // F11 and F12 with each modifier.
        {"\x1b[23;2~", "0 135"}, {"\x1b[24;2~", "0 136"}, {"\x1b[23;5~", "0 137"},
        {"\x1b[24;5~", "0 138"}, {"\x1b[23;3~", "0 139"}, {"\x1b[24;3~", "0 140"},
        // Several held: Alt outranks Ctrl, Ctrl outranks Shift; Meta is Alt.
        {"\x1b[1;7P", "0 104"}, {"\x1b[1;6Q", "0 95"}, {"\x1b[1;4R", "0 106"}, {"\x1b[1;9P", "0 104"},
        // Ctrl with the cursor and page keys; Shift leaves them plain.
        {"\x1b[1;5D", "0 115"}, {"\x1b[1;5C", "0 116"}, {"\x1b[1;5F", "0 117"}, {"\x1b[6;5~", "0 118"},
        {"\x1b[1;5H", "0 119"}, {"\x1b[5;5~", "0 132"}, {"\x1b[1;5A", "0 141"}, {"\x1b[1;5B", "0 145"},
        {"\x1b[2;5~", "0 146"}, {"\x1b[3;5~", "0 147"}, {"\x1b[1;2A", "0 72"}, {"\x1b[6;2~", "0 81"},
        // Alt with them.
        {"\x1b[1;3H", "0 151"}, {"\x1b[1;3A", "0 152"}, {"\x1b[5;3~", "0 153"}, {"\x1b[1;3D", "0 155"},
        {"\x1b[1;3C", "0 157"}, {"\x1b[1;3F", "0 159"}, {"\x1b[1;3B", "0 160"}, {"\x1b[6;3~", "0 161"},
        // Shift+Tab.
        {"\x1b[Z", "0 15"},
        // Older terminals: the modifier right after SS3.
        {"\x1bO2P", "0 84"}, {"\x1bO5A", "0 141"},
        // rxvt and the Linux console: F13..F20 for Shift with F3..F10, "^",
        // "$" and "@" for Ctrl, Shift and both; lower-case arrows.
        {"\x1b[25~", "0 86"}, {"\x1b[26~", "0 87"}, {"\x1b[28~", "0 88"}, {"\x1b[34~", "0 93"},
        {"\x1b[11^", "0 94"}, {"\x1b[23$", "0 135"}, {"\x1b[7^", "0 119"}, {"\x1b[28^", "0 98"},
        {"\x1b[3@", "0 147"}, {"\x1b[a", "0 72"}, {"\x1bOd", "0 115"}, {"\x1bOa", "0 141"},
    };
    for (const Case& c : cases) {
        bool held = true;
        EXPECT_EQ(c.codes, Decode(c.typed, &held)) << testing::PrintToString(std::string(c.typed));
        EXPECT_FALSE(held) << testing::PrintToString(std::string(c.typed));
    }
}

TEST(DecodeKeys, AltWithTheMainBlock) {
    const Case cases[] = {
        // Letters in either case give their scan codes (for O and P, which
        // begin sequences too, see the timed cases).
        {"\x1bq", "0 16"}, {"\x1bp", "0 25"}, {"\x1b" "a", "0 30"}, {"\x1bL", "0 38"},
        {"\x1bz", "0 44"}, {"\x1bm", "0 50"},
        // The top row: 120..131, shifted or not.
        {"\x1b" "1", "0 120"}, {"\x1b" "9", "0 128"}, {"\x1b" "0", "0 129"}, {"\x1b-", "0 130"},
        {"\x1b=", "0 131"}, {"\x1b!", "0 120"}, {"\x1b+", "0 131"},
        // Punctuation: the key's scan code.
        {"\x1b}", "0 27"}, {"\x1b;", "0 39"}, {"\x1b'", "0 40"}, {"\x1b`", "0 41"},
        {"\x1b\\", "0 43"}, {"\x1b,", "0 51"}, {"\x1b.", "0 52"}, {"\x1b/", "0 53"}, {"\x1b?", "0 53"},
        // Backspace, Enter, Tab.
        {"\x1b\x7f", "0 14"}, {"\x1b\x08", "0 14"}, {"\x1b\r", "0 28"}, {"\x1b\t", "0 165"},
        // Not an Alt key: Esc, then the key.
        {"\x1b ", "27 32"}, {"\x1b\x01", "27 1"},
        // Ctrl+2 and Ctrl+Space send NUL, the PC's 0 3 (a bare 0 would take
        // the next key as its second code).
        {std::string_view("\0z", 2), "0 3 122"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.codes, Decode(c.typed)) << testing::PrintToString(std::string(c.typed));
}

// --- on the test's clock ---

// Bytes read `at` ms after the start; with `window` >= 0 a query is sent
// then instead, whose answer may take `window` ms (0: it was answered).
struct Read {
    int at;
    std::string_view bytes;
    int window = -1;
};
Read Query(int at, int window) { return {at, {}, window}; }
Read Answered(int at) { return {at, {}, 0}; }

// The keys as the read loop gets them: decoded after every read and
// whenever the held bytes settle, each batch as "codes@ms"; "held" at the
// end when bytes still wait at `until`.
std::string Keys(std::vector<Read> reads, int until = 2000) {
    KeyBytes input;
    const Clock::time_point start{};
    const auto at = [&](int ms) { return start + std::chrono::milliseconds(ms); };
    std::string out;
    const auto decode = [&](Clock::time_point now) {
        std::vector<int> codes;
        input.decode(now, codes);
        if (codes.empty()) return;
        out += (out.empty() ? "" : ", ") + Text(codes) + "@" +
               std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
    };
    const auto settle_until = [&](Clock::time_point end) {
        for (int guard = 0; guard < 100; ++guard) {
            const auto settles = input.settles();
            if (!settles || *settles > end) return;
            decode(*settles);
        }
        ADD_FAILURE() << "the held bytes never settle";
    };
    for (const Read& r : reads) {
        settle_until(at(r.at));
        if (r.window >= 0) {
            input.expect_replies(at(r.at + r.window));
            continue;
        }
        input.add(r.bytes, at(r.at));
        decode(at(r.at));
    }
    settle_until(at(until));
    if (!input.empty()) out += (out.empty() ? "" : ", ") + std::string("held");
    return out;
}

struct Timed {
    const char* what;
    std::vector<Read> reads;
    const char* keys;
};

void ExpectKeys(const std::vector<Timed>& cases) {
    for (const Timed& c : cases) EXPECT_EQ(c.keys, Keys(c.reads)) << c.what;
}

TEST(KeyBytes, EscAloneAndWithAKey) {
    ExpectKeys({
        {"Esc alone is the key once nothing follows for 50 ms", {{0, "\x1b"}}, "27@50"},
        {"a key after that is a key of its own", {{0, "\x1b"}, {60, "a"}}, "27@50, 97@60"},
        {"a letter within that time is Alt with it", {{0, "\x1b"}, {30, "a"}}, "0 30@30"},
        {"Esc Esc: the key, and the second starts over", {{0, "\x1b\x1b[A"}}, "27 0 72@0"},
        // Esc and an introducer alone is what Alt with that key sends; it
        // waits as long as a sequence begun.
        {"Alt+[", {{0, "\x1b["}}, "0 26@100"},
        {"Alt+O", {{0, "\x1bO"}}, "0 24@100"},
        {"Alt+P", {{0, "\x1bP"}}, "0 25@100"},
        {"Alt+]", {{0, "\x1b]"}}, "0 27@100"},
        {"Alt+_", {{0, "\x1b_"}}, "0 130@100"},
        {"Alt+[ and Enter", {{0, "\x1b[\r"}}, "0 26 13@0"},
        {"Alt+] and Alt+x", {{0, "\x1b]\x1bx"}}, "0 27 0 45@0"},
    });
}

TEST(KeyBytes, SequencesInPiecesWaitForTheRest) {
    ExpectKeys({
        {"a key cut after its Esc", {{0, "\x1b"}, {40, "[15~"}}, "0 63@40"},
        {"a key in three pieces 90 ms apart", {{0, "\x1b[1"}, {90, ";5"}, {180, "A"}}, "0 141@180"},
        {"a key cut after Esc O", {{0, "\x1bO"}, {60, "P"}}, "0 59@60"},
        // No more for 100 ms: whatever was begun is dropped, never keys.
        {"broken off, then a key", {{0, "\x1b[1;"}, {150, "a"}}, "97@150"},
        {"broken off in a string", {{0, "\x1b]11;rgb:0000/"}, {90, "00"}, {300, "a"}}, "97@300"},
        {"held while it goes on", {{0, "\x1b]11;rgb:0"}, {90, "000/"}, {180, "0000/0000\x07"}, {200, "a"}},
         "97@200"},
        {"a byte no sequence holds ends it", {{0, "\x1b[1;5\r"}}, "13@0"},
        {"an Esc ends it too", {{0, "\x1b[1;5\x1b[B"}}, "0 80@0"},
        // Replies cut as a slow link cuts them.
        {"device attributes, 100 ms apart", {{0, "\x1b[?62;4"}, {99, ";22c"}, {300, "z"}}, "122@300"},
    });
}

TEST(KeyBytes, RepliesAndReportsAreNeverKeys) {
    const Case cases[] = {
        // Answers to queries, late or unasked for: device attributes (both
        // kinds), cell and area sizes, status, mode reports.
        {"\x1b[?62;4;22c", ""}, {"\x1b[>0;276;0c", ""}, {"\x1b[6;16;8t", ""}, {"\x1b[4;400;640t", ""},
        {"\x1b[0n", ""}, {"\x1b[?2026;2$y", ""}, {"\x1b[12;2$y", ""}, {"\x1b[=1c", ""},
        // Cursor reports, but where F3 with a modifier reads the same.
        {"\x1b[24;80R", ""}, {"\x1b[1;40R", ""}, {"\x1b[?5;10R", ""}, {"\x1b[1;2R", "0 86"},
        // Strings: OSC ended by ST or BEL, DCS, APC; broken off by an Esc.
        {"\x1b]11;rgb:0000/0000/0000\x1b\\", ""}, {"\x1b]11;rgb:ffff/ffff/ffff\x07", ""},
        {"\x1bP>|term 1.0\x1b\\", ""}, {"\x1bP1$r0m\x1b\\", ""}, {"\x1b_Gi=1;OK\x1b\\", ""},
        {"\x1b]11;rgb\x1b[A", "0 72"},
        // Focus, pastes' brackets, modes the programs never set.
        {"\x1b[I", ""}, {"\x1b[200~", ""}, {"\x1b[27;5;9~", ""}, {"\x1b[1;5:1A", ""},
        // Among keys.
        {"x\x1b]0;title\x07y", "120 121"}, {"\x1b[?1;2c\x1b[A\x1b[?6c", "0 72"},
    };
    for (const Case& c : cases) {
        bool held = true;
        EXPECT_EQ(c.codes, Decode(c.typed, &held)) << testing::PrintToString(std::string(c.typed));
        EXPECT_FALSE(held) << testing::PrintToString(std::string(c.typed));
    }
}

TEST(KeyBytes, AQuerysWindowHoldsItsAnswerAndEndsWithIt) {
    ExpectKeys({
        {"an answer in pieces at 0, 20, 50, 100 and 300 ms",
         {Query(0, 400), {0, "\x1b"}, {20, "[?6"}, {50, "2;4;"}, {100, "2"}, {300, "2c"}, {310, "a"}}, "97@310"},
        {"a report in pieces 250 ms apart", {Query(0, 400), {0, "\x1b]11;rgb:0000/"}, {250, "0000/0000\x1b\\a"}},
         "97@250"},
        {"begun near the window's end: held 100 ms past it",
         {Query(0, 400), {390, "\x1b[?6"}, {480, "2c"}, {490, "a"}}, "97@490"},
        {"an Esc in the window waits for its end", {Query(0, 400), {10, "\x1b"}}, "27@400"},
        {"a key in the window is a key at once", {Query(0, 400), {10, "q"}}, "113@10"},
        {"answered: Esc is the key again",
         {Query(0, 400), {0, "\x1b[?62c"}, Answered(5), {10, "\x1b"}}, "27@60"},
        {"no query: the same answer in pieces leaks only after 100 ms",
         {{0, "\x1b"}, {20, "[?6"}, {50, "2;4;"}, {100, "2"}, {300, "2c"}}, "50 99@300"},
    });
}

// --- the mouse ---

std::string MouseText(const std::vector<console::TerminalMouse>& events) {
    std::string text;
    for (const console::TerminalMouse& m : events) {
        static const char* const kinds[] = {"move", "press", "release"};
        text += (text.empty() ? "" : ", ") + std::string(kinds[m.kind]) +
                (m.kind == console::TerminalMouse::Move ? "" : " " + std::to_string(m.button)) + " at " +
                std::to_string(m.col) + " " + std::to_string(m.row);
    }
    return text;
}

struct MouseCase {
    const char* what;
    std::vector<Read> reads;
    const char* keys;
    const char* mouse;  // what the reports say
};

// The reports of reads on the test's clock, and the keys among them.
void ExpectMouse(const std::vector<MouseCase>& cases) {
    for (const MouseCase& c : cases) {
        KeyBytes input;
        const Clock::time_point start{};
        std::vector<int> codes;
        std::vector<console::TerminalMouse> mouse;
        for (const Read& r : c.reads) {
            const auto now = start + std::chrono::milliseconds(r.at);
            // What settled before this read was decoded then.
            if (const auto settles = input.settles(); settles && *settles <= now)
                input.decode(*settles, codes, &mouse);
            input.add(r.bytes, now);
            input.decode(now, codes, &mouse);
        }
        input.decode(start + std::chrono::seconds(2), codes, &mouse);
        EXPECT_EQ(c.keys, Text(codes)) << c.what;
        EXPECT_EQ(c.mouse, MouseText(mouse)) << c.what;
        EXPECT_TRUE(input.empty()) << c.what;
    }
}

TEST(KeyBytes, MouseReportsAreNeverKeys) {
    ExpectMouse({
        // SGR reports: cells counted from 1, "M" a press, "m" a release.
        {"left press", {{0, "\x1b[<0;41;13M"}}, "", "press 1 at 40 12"},
        {"left release", {{0, "\x1b[<0;41;13m"}}, "", "release 1 at 40 12"},
        {"middle and right", {{0, "\x1b[<1;1;1M\x1b[<2;80;25M\x1b[<2;80;25m"}}, "",
         "press 4 at 0 0, press 2 at 79 24, release 2 at 79 24"},
        {"with Shift, Alt and Ctrl held", {{0, "\x1b[<4;2;3M\x1b[<24;2;3m"}}, "", "press 1 at 1 2, release 1 at 1 2"},
        {"moves, with a button held and without", {{0, "\x1b[<32;5;6M\x1b[<35;7;8M"}}, "", "move at 4 5, move at 6 7"},
        {"wheel and further buttons say nothing", {{0, "\x1b[<64;5;5M\x1b[<65;5;5M\x1b[<128;5;5M"}}, "", ""},
        {"a report of another shape is dropped", {{0, "\x1b[<0;5M\x1b[<0;1;2;3M\x1b[<0:1;2;3M"}}, "", ""},
        {"among keys", {{0, "a\x1b[<0;3;4Mb\x1b[A"}}, "97 98 0 72", "press 1 at 2 3"},
        // A report cut by a slow link waits for its rest, and one broken
        // off leaks nothing.
        {"in three pieces", {{0, "\x1b[<0;1"}, {40, "0;2"}, {80, "0m"}}, "", "release 1 at 9 19"},
        {"cut after its Esc", {{0, "\x1b"}, {30, "[<32;2;2M"}}, "", "move at 1 1"},
        {"broken off, then a key", {{0, "\x1b[<0;12;"}, {150, "x"}}, "120", ""},
        // The older form: "ESC [ M" and three bytes of button + 32, column
        // and row + 33; a release does not say which button.
        {"older press and release", {{0, "\x1b[M !!\x1b[M#++"}}, "", "press 1 at 0 0, release 7 at 10 10"},
        {"older move and wheel", {{0, "\x1b[M@%&\x1b[M`%&"}}, "", "move at 4 5"},
        {"older in pieces", {{0, "\x1b[M"}, {50, "\""}, {90, "**z"}}, "122", "press 2 at 9 9"},
        {"older broken off", {{0, "\x1b[M "}, {200, "y"}}, "121", ""},
    });
}

}  // namespace
