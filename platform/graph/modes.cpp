// Questions about the open driver and mode.
#include "adapters/adapters.h"
#include "core.h"
#include "driver/trace.h"

namespace graph {
namespace {
using namespace detail;

// Answers queries about the driver, its modes and the picture's limits from the state S() returns.
// Mode numbers start at 0 and index the driver's mode list. With no driver open, the mode queries
// report grNoInitGraph, except that getmoderange can still answer for a built-in adapter;
// getdrivername just returns an empty name, and the getmaxx group reads the state unchecked.
constexpr const char* kInvalidModeName = "Invalid mode";

// The cast comes before the subtraction, so an empty list gives -1, and getmodename then accepts
// no number.
int highest_mode() { return static_cast<int>(S().driver.modes.size()) - 1; }

}  // namespace

std::string getdrivername() {
    std::string name = S().open ? S().driver_name : std::string();
    if (trace::on()) trace::Line("getdrivername").ret(name);
    return name;
}

void getmoderange(int driver, int& lo, int& hi) {
    const State& s = S();
    // Tested before the open check, so a built-in adapter gets its range even while another driver
    // is loaded.
    if (builtin_adapters_on() && builtin_adapter(driver)) {
        // A built-in adapter's modes are known without opening it.
        lo = 0;
        hi = static_cast<int>(builtin_adapter(driver)->modes.size()) - 1;
    } else if (!s.open) {
        lo = hi = -1;
        fail(grNoInitGraph);
    } else if (driver == -1 || driver == s.driver_number) {
        lo = 0;
        hi = highest_mode();
    } else {
        // Only the loaded driver's modes are known; another one would have to
        // be read from its file first.
        lo = hi = -1;
        fail(grError);
    }
    if (trace::on()) trace::Line("getmoderange").arg(driver).ret_record({lo, hi});
}

std::string getmodename(int mode) {
    const State& s = S();
    // A number out of range returns this text without an error; only a closed driver also calls
    // fail.
    std::string name = kInvalidModeName;
    if (!s.open) fail(grNoInitGraph);
    else if (mode >= 0 && mode <= highest_mode()) name = s.driver.modes[static_cast<std::size_t>(mode)].name;
    if (trace::on()) trace::Line("getmodename").arg(mode).ret(name);
    return name;
}

int getmaxmode() {
    const int mode = S().open ? highest_mode() : -1;
    if (!S().open) fail(grNoInitGraph);
    if (trace::on()) trace::Line("getmaxmode").ret(mode);
    return mode;
}

int getgraphmode() {
    const int mode = S().open ? S().mode : -1;
    if (!S().open) fail(grNoInitGraph);
    if (trace::on()) trace::Line("getgraphmode").ret(mode);
    return mode;
}

int getmaxx() {
    // The highest coordinate, not the size: a width of 640 gives 639.
    const int v = S().width - 1;
    if (trace::on()) trace::Line("getmaxx").ret(v);
    return v;
}

int getmaxy() {
    const int v = S().height - 1;
    if (trace::on()) trace::Line("getmaxy").ret(v);
    return v;
}

int getmaxcolor() {
    const int v = S().colours - 1;
    if (trace::on()) trace::Line("getmaxcolor").ret(v);
    return v;
}

}  // namespace graph
