/*
 * Compares whole pages with golden sheets, either from the keyboard hook while the page waits at
 * its prompt or after RunPage has returned.
 */
#include "page_sheet.h"

#include "console.h"
#include "golden.h"
#include "graph.h"
#include "page_run.h"

#include <gtest/gtest.h>

#include <optional>

namespace pagetest {

namespace {

std::string g_sheet;
std::optional<::testing::AssertionResult> g_result;

void CompareThenPress() {
    // Later polls do nothing, so the sheet is compared once and one key is queued.
    if (g_result) return;
    g_result = golden::matches_page(g_sheet);
    console::push_key('x');
}

}  // namespace

void ExpectSheetAtPrompt(const std::string& sheet, int mode, const std::function<void()>& page) {
    SCOPED_TRACE(sheet);
    Start(Opts(mode));
    g_sheet = sheet;
    g_result.reset();
    console::WindowHooks hooks;
    hooks.pump = CompareThenPress;
    // Set after Start, which clears the window hooks on its way out.
    console::set_window_hooks(hooks);
    page();
    console::clear_window_hooks();
    ASSERT_TRUE(g_result.has_value());
    EXPECT_TRUE(*g_result);
    Stop();
}

void ExpectSheetAfterPage(const std::string& sheet, void (*page)()) {
    SCOPED_TRACE(sheet);
    RunOptions o = Static(3);
    o.keys = "a1x";
    const PageRun run = RunPage(page, o);
    ASSERT_FALSE(run.tail.empty());
    EXPECT_EQ(run.tail.back(), "cleardevice()");
    // The page left another page active, and matches_page reads the active one.
    graph::setactivepage(0);
    EXPECT_TRUE(golden::matches_page(sheet));
    Stop();
}

}  // namespace pagetest
