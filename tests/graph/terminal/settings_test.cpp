// The settings items of the terminal: where a window driver shows and in
// which protocol, taken only by window drivers and only with a known value.
#include "state/context.h"
#include "graph.h"
#include "testing.h"

#include <gtest/gtest.h>

namespace {

using namespace graph::detail;

struct Case {
    DeviceKind device;
    const char* text;
    int result;
    const char* screen;
    const char* term;
};

TEST(TerminalSettings, ScreenAndTermTakeKnownValuesOnWindowDrivers) {
    const Case cases[] = {
        {DeviceKind::Window, "screen=terminal", 0, "terminal", ""},
        {DeviceKind::Window, "SCREEN=Window", 0, "window", ""},
        {DeviceKind::Window, "term=sixel", 0, "", "sixel"},
        {DeviceKind::Window, "zoom=2, term = KITTY ,screen=terminal", 0, "terminal", "kitty"},
        {DeviceKind::Window, "term=iterm,term=symbols", 0, "", "symbols"},
        {DeviceKind::Window, "screen=tv", graph::grError, "", ""},
        {DeviceKind::Window, "screen", graph::grError, "", ""},
        {DeviceKind::Window, "term=sixels", graph::grError, "", ""},
        {DeviceKind::Window, "term=", graph::grError, "", ""},
        {DeviceKind::Printer, "screen=terminal,term=sixel", graph::grError, "", ""},
        {DeviceKind::Memory, "term=symbols", graph::grError, "", ""},
    };
    for (const Case& c : cases) {
        const OwnContext run;  // each case a run of its own
        open_test_title_mode(c.device);
        graph::graphresult();
        graph::outtext(c.text);
        EXPECT_EQ(c.result, graph::graphresult()) << c.text;
        const Settings& settings = run.context.registry.settings();
        EXPECT_EQ(c.screen, settings.screen) << c.text;
        EXPECT_EQ(c.term, settings.term) << c.text;
        graph::closegraph();
    }
}

}  // namespace
