// Questions about the open driver and mode.
#include "../adapters/adapters.h"
#include "entry.h"
#include "../driver/trace.h"

namespace graph {
namespace {
using namespace detail;

// Answers a program's questions about drivers, modes and the largest coordinates and colour,
// reading the context's open mode, registry and pages and changing no setting. The mode queries
// fall back on fixed answers when graphics is closed: -1 for numbers, this text for a name.
// getmoderange can also answer for a built-in adapter that is not open.
constexpr const char* kInvalidModeName = "Invalid mode";

}  // namespace

std::string getdrivername() {
    const OpenMode& open = context().open_mode;
    // Without an open driver the answer is an empty name, and no error is recorded here.
    std::string name = open.is_open() ? open.driver_name() : std::string();
    if (trace::on()) trace::Line("getdrivername").ret(name);
    return name;
}

void getmoderange(int driver, int& lo, int& hi) {
    Context& ctx = context();
    const OpenMode& open = ctx.open_mode;
    // Tested before the open check, so a built-in adapter's range can be asked for while graphics
    // is closed.
    if (ctx.registry.builtin_adapters_allowed() && builtin_adapter(driver)) {
        // A built-in adapter's modes are known without opening it.
        lo = 0;
        // Modes count from 0, so an adapter with three modes gives 0 to 2.
        hi = static_cast<int>(builtin_adapter(driver)->modes.size()) - 1;
    } else if (!graphics_open(ctx)) {
        lo = hi = -1;
    } else if (driver == -1 || driver == open.driver_number()) {
        // Driver -1 means the one now open.
        lo = 0;
        hi = open.highest_mode();
    } else {
        // Only the loaded driver's modes are known; another one would have to
        // be read from its file first.
        lo = hi = -1;
        ctx.registry.fail(grError);
    }
    if (trace::on()) trace::Line("getmoderange").arg(driver).ret_record({lo, hi});
}

std::string getmodename(int mode) {
    Context& ctx = context();
    const OpenMode& open = ctx.open_mode;
    std::string name = kInvalidModeName;
    // The range is checked before the cast: a negative mode would otherwise become a huge index.
    if (graphics_open(ctx) && mode >= 0 && mode <= open.highest_mode()) name = open.driver().modes[static_cast<std::size_t>(mode)].name;
    if (trace::on()) trace::Line("getmodename").arg(mode).ret(name);
    return name;
}

int getmaxmode() {
    Context& ctx = context();
    const int mode = graphics_open(ctx) ? ctx.open_mode.highest_mode() : -1;
    if (trace::on()) trace::Line("getmaxmode").ret(mode);
    return mode;
}

int getgraphmode() {
    Context& ctx = context();
    const int mode = graphics_open(ctx) ? ctx.open_mode.mode() : -1;
    if (trace::on()) trace::Line("getgraphmode").ret(mode);
    return mode;
}

int getmaxx() {
    // Columns count from 0, so a page 640 wide gives 639, whatever the viewport.
    const int v = context().pages.width() - 1;
    if (trace::on()) trace::Line("getmaxx").ret(v);
    return v;
}

int getmaxy() {
    const int v = context().pages.height() - 1;
    if (trace::on()) trace::Line("getmaxy").ret(v);
    return v;
}

int getmaxcolor() {
    const int v = context().pages.colours() - 1;
    if (trace::on()) trace::Line("getmaxcolor").ret(v);
    return v;
}

}  // namespace graph
