// The terminal's sequences for keys held with Shift, Ctrl or Alt, decoded to
// the PC's extended codes: xterm's modifier parameters, the older SS3 form,
// rxvt's and the Linux console's own forms, and Alt as an Esc prefix.
#include "internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Decode(std::string_view bytes, bool timed_out, std::size_t* used = nullptr) {
    std::vector<int> codes;
    const std::size_t n = console::detail::decode_keys(bytes, timed_out, codes);
    if (used) *used = n;
    std::string text;
    for (int c : codes) text += (text.empty() ? "" : " ") + std::to_string(c);
    return text;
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
        std::size_t used = 0;
        EXPECT_EQ(c.codes, Decode(c.typed, false, &used)) << testing::PrintToString(std::string(c.typed));
        EXPECT_EQ(c.typed.size(), used) << testing::PrintToString(std::string(c.typed));
    }
}

TEST(DecodeKeys, AltWithTheMainBlock) {
    const Case cases[] = {
        // Letters in either case give their scan codes.
        {"\x1bq", "0 16"}, {"\x1bP", "0 25"}, {"\x1b" "a", "0 30"}, {"\x1bL", "0 38"},
        {"\x1bz", "0 44"}, {"\x1bm", "0 50"},
        // The top row: 120..131, shifted or not.
        {"\x1b" "1", "0 120"}, {"\x1b" "9", "0 128"}, {"\x1b" "0", "0 129"}, {"\x1b-", "0 130"},
        {"\x1b=", "0 131"}, {"\x1b!", "0 120"}, {"\x1b+", "0 131"},
        // Punctuation: the key's scan code.
        {"\x1b]", "0 27"}, {"\x1b}", "0 27"}, {"\x1b;", "0 39"}, {"\x1b'", "0 40"}, {"\x1b`", "0 41"},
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
        EXPECT_EQ(c.codes, Decode(c.typed, false)) << testing::PrintToString(std::string(c.typed));
}

TEST(DecodeKeys, AltWithTheIntroducersOnlyOnceNothingFollows) {
    // Esc "[" and Esc "O" may still become sequences: nothing is decided...
    std::size_t used = 9;
    EXPECT_EQ("", Decode("\x1b[", false, &used));
    EXPECT_EQ(0u, used);
    EXPECT_EQ("", Decode("\x1bO", false, &used));
    EXPECT_EQ(0u, used);
    // ...until the lone-Esc interval is over: then they are Alt+[ and Alt+O.
    EXPECT_EQ("0 26", Decode("\x1b[", true));
    EXPECT_EQ("0 24", Decode("\x1bO", true));
    // A longer sequence cut off is Esc and the rest as typed.
    EXPECT_EQ("27 91 49 59", Decode("\x1b[1;", true));
}

}  // namespace
