// Golden sheets of the pages that draw the same picture on every run: the
// five character set pages and both fill style grids, on a 320 x 200 screen.
// Each is taken while the page waits for its key, before it is cleared.
#include "kaleido.h"
#include "page_harness.h"
#include "pages.h"
#include "page_run.h"

#include "console.h"
#include "golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

std::string g_sheet;
std::optional<::testing::AssertionResult> g_result;

// The first keyboard poll of these pages is the prompt's: the page is complete.
void CompareThenPress() {
    if (g_result) return;
    g_result = golden::matches_page(g_sheet);
    console::push_key('x');
}

void ExpectSheet(const std::string& sheet, int mode, const std::function<void()>& page) {
    SCOPED_TRACE(sheet);
    pagetest::Start(pagetest::Opts(mode));
    g_sheet = sheet;
    g_result.reset();
    console::WindowHooks hooks;
    hooks.pump = CompareThenPress;
    console::set_window_hooks(hooks);
    page();
    console::clear_window_hooks();
    ASSERT_TRUE(g_result.has_value());
    EXPECT_TRUE(*g_result);
    pagetest::Stop();
}

TEST(PageSheets, CharacterSets) {
    for (int font = 0; font <= 4; ++font)
        ExpectSheet("pages/charset" + std::to_string(font), 3, [font] { CharacterSetDemo(font); });
    // The default font page on two colours: no coloured background.
    ExpectSheet("pages/charset0-mono", 4, [] { CharacterSetDemo(0); });
}

TEST(PageSheets, FillGrids) {
    ExpectSheet("pages/fill-predefined", 3, PredefinedFillDemo);
    ExpectSheet("pages/fill-user", 3, UserFillDemo);
}

}  // namespace
