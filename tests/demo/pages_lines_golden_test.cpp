// Golden sheets of the line pages that draw the same picture on every run.
// The page is kept on page 0: "A1" at the prompt makes page 1 the active one,
// so the closing cleardevice clears page 1 and the picture, status line
// included, stays where the sheet reads it.
#include "golden.h"
#include "graph.h"
#include "page_run.h"
#include "pages.h"

#include <gtest/gtest.h>

namespace {

struct Sheet {
    const char* name;
    void (*page)();
};
void PrintTo(const Sheet& c, std::ostream* os) { *os << c.name; }

class LinePageSheet : public testing::TestWithParam<Sheet> {};

TEST_P(LinePageSheet, MatchesGolden) {
    pagetest::RunOptions o = pagetest::Static(3);  // 320 x 200, 256 colours, many pages
    o.keys = "a1x";
    const pagetest::PageRun run = pagetest::RunPage(GetParam().page, o);
    ASSERT_FALSE(run.tail.empty());
    EXPECT_EQ(run.tail.back(), "cleardevice()");
    graph::setactivepage(0);
    EXPECT_TRUE(golden::matches_page(std::string("pages/") + GetParam().name));
    pagetest::Stop();
}

INSTANTIATE_TEST_SUITE_P(Pages, LinePageSheet,
                         testing::Values(Sheet{"moveto", MoveToDemo}, Sheet{"linerel", LineRelDemo},
                                         Sheet{"linestyles_predefined", PreDefinedLineStylesDemo},
                                         Sheet{"linestyles_user", UserDefinedLineStylesDemo}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
