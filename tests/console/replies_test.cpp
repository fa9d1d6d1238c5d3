// Whoever asked the terminal a question sees each complete "ESC [" sequence
// before the key table does, wherever it falls among the keys and however it
// was cut, and takes its answers away; what it leaves is a key only if a key
// sends it. Every sequence is measured by its shape, so that a reply or a
// report is dropped whole.
#include "internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::detail::Clock;
using console::detail::Escape;
using console::detail::KeyBytes;

std::vector<std::string> g_offered;

// Takes what a device would ask for: device attributes and cursor reports.
bool TakeAttributesAndCursor(std::string_view s) {
    g_offered.emplace_back(s);
    return (s.starts_with("?") && s.ends_with("c")) || s.ends_with("R");
}

// The codes of `pieces`, read 30 ms apart, once all has settled.
std::string Keys(const std::vector<std::string_view>& pieces) {
    KeyBytes input;
    Clock::time_point now{};
    std::vector<int> codes;
    for (std::string_view piece : pieces) {
        input.add(piece, now);
        input.decode(now, codes);
        now += std::chrono::milliseconds(30);
    }
    input.decode(now + std::chrono::seconds(1), codes);
    std::string text;
    for (int c : codes) text += (text.empty() ? "" : " ") + std::to_string(c);
    return text;
}

TEST(TerminalReplies, AreOfferedWholeToWhoeverAskedBeforeTheKeys) {
    console::set_reply_filter(TakeAttributesAndCursor);
    struct Case {
        std::vector<std::string_view> pieces;
        const char* keys;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {{"\x1b[?62;4;22c"}, "", {"?62;4;22c"}},
        {{"a\x1b[?62;4cb"}, "97 98", {"?62;4c"}},
        // The cursor report, not Shift+F3; Up, offered too, stays a key.
        {{"\x1b[1;2R\x1b[A"}, "0 72", {"1;2R", "A"}},
        {{"\x1b[?1;2c\x1b[?6c"}, "", {"?1;2c", "?6c"}},
        {{"x\x1b[?6", "2;", "4c"}, "120", {"?62;4c"}},
        {{"\x1b", "[1;", "2R"}, "", {"1;2R"}},
        {{"\x1b\x1b[?62c"}, "27", {"?62c"}},
        // Neither is asked for: F5 stays a key, the size report is dropped.
        {{"\x1b[15~\x1b[6;20;10t"}, "0 63", {"15~", "6;20;10t"}},
        // Never offered: F3 after SS3, strings.
        {{"\x1bOR\x1b]11;rgb:0/0/0\x07"}, "0 61", {}},
    };
    for (const Case& c : cases) {
        g_offered.clear();
        EXPECT_EQ(c.keys, Keys(c.pieces)) << testing::PrintToString(c.pieces);
        EXPECT_EQ(c.offered, g_offered) << testing::PrintToString(c.pieces);
    }
    // With nobody asking, a late answer is still no key, and the cursor
    // report's look-alike is Shift+F3 again.
    console::set_reply_filter(nullptr);
    EXPECT_EQ("", Keys({"\x1b[?62;4c"}));
    EXPECT_EQ("0 86", Keys({"\x1b[1;2R"}));
}

TEST(TerminalReplies, AreMeasuredByTheirShape) {
    struct Case {
        std::string_view bytes;
        Escape::Kind kind;
        std::size_t size;
    };
    const Case cases[] = {
        {"\x1b[", Escape::Partial, 2}, {"\x1b[?62;4", Escape::Partial, 7}, {"\x1bO", Escape::Partial, 2},
        {"\x1b[?62;4cx", Escape::Control, 8}, {"\x1b[23$x", Escape::Control, 5}, {"\x1b[2 q", Escape::Control, 5},
        {"\x1b[[Ax", Escape::Control, 4}, {"\x1b[[", Escape::Partial, 3}, {"\x1bO5Px", Escape::Control, 4},
        {"\x1b[1;\r", Escape::Broken, 4}, {"\x1bO x", Escape::Broken, 2},
        {"\x1b]0;t\x07x", Escape::String, 6}, {"\x1bPq#0\x1b\\x", Escape::String, 7},
        {"\x1b_G\x1b", Escape::Partial, 4}, {"\x1b]0;t\x1b[A", Escape::String, 5},
        {"\x1b]11;rgb:0\x18x", Escape::String, 11}, {"\x1b]\x1bx", Escape::Broken, 2},
    };
    for (const Case& c : cases) {
        const Escape e = console::detail::escape_at(c.bytes);
        EXPECT_EQ(c.kind, e.kind) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(c.size, e.size) << testing::PrintToString(std::string(c.bytes));
    }
}

}  // namespace
