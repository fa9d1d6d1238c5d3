// The terminal's answers to queries are taken out of the keyboard's bytes
// before they are decoded, wherever they fall among the keys, and an answer
// not complete yet waits for the rest.
#include "internal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes what a device would ask for: device attributes and cursor reports.
bool TakeAttributesAndCursor(std::string_view s) {
    return (s.starts_with("?") && s.ends_with("c")) || s.ends_with("R");
}

TEST(TerminalReplies, AreTakenFromAmongTheKeysAndWaitWhenIncomplete) {
    console::set_reply_filter(TakeAttributesAndCursor);
    struct Case {
        std::string in, left;
    };
    const Case cases[] = {
        {"\x1b[?62;4;22c", ""},
        {"a\x1b[?62;4cb", "ab"},
        {"\x1b[1;2R\x1b[A", "\x1b[A"},                // the cursor report, not Shift+F3; Up stays
        {"\x1b[?1;2c\x1b[?6c", ""},                    // two in a row
        {"x\x1b[?62;4", "x\x1b[?62;4"},                // the rest still to come
        {"\x1b\x1b[?62c", "\x1b"},                     // after a lone Esc
        {"\x1b[15~\x1b[6;20;10t", "\x1b[15~\x1b[6;20;10t"},  // neither is asked for
        {"\x1bOR", "\x1bOR"},                          // F3 after SS3 is never a reply
    };
    for (const Case& c : cases) {
        std::string bytes = c.in;
        console::detail::take_replies(bytes);
        EXPECT_EQ(c.left, bytes) << testing::PrintToString(c.in);
    }
    console::set_reply_filter(nullptr);
    std::string bytes = "\x1b[?62;4c";
    console::detail::take_replies(bytes);
    EXPECT_EQ("\x1b[?62;4c", bytes) << "no filter, nothing taken";
}

}  // namespace
