// The expected trace lines the page tests build are held to literal text,
// so a quoting fault cannot agree with the library's own copy of it.
#include "trace_expect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using traceexpect::Call;
using traceexpect::Q;

TEST(TraceExpect, QuotesAsTheTraceWritesThem) {
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"", R"("")"},
        {"Status report", R"("Status report")"},
        {"a\"b", R"("a\"b")"},
        {"back\\slash", R"("back\\slash")"},
        {std::string("nul\0end", 7), R"("nul\x00end")"},
        {"\x01\x1f\x7f", R"("\x01\x1f\x7f")"},
        {"\xe9\xff", R"("\xe9\xff")"},
        {" ~", R"(" ~")"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.quoted, Q(c.text)) << c.quoted;
}

TEST(TraceExpect, CallsListTheirArguments) {
    EXPECT_EQ("cleardevice()", Call("cleardevice", {}));
    EXPECT_EQ("setcolor(15)", Call("setcolor", {15}));
    EXPECT_EQ("line(-1, 0, 2147483648)", Call("line", {-1, 0, 2147483648LL}));
    EXPECT_EQ(R"(outtextxy(1, 2, "a\"b"))", Call("outtextxy", {1, 2, "a\"b"}));
    EXPECT_EQ("putimage(3, 4, <8 x 2>, 0)", Call("putimage", {3, 4, traceexpect::Raw("<8 x 2>"), 0}));
}

}  // namespace
