// The mouse entry points. Each first lets the window hand over what it has,
// so a program that only polls the mouse still sees it move.
#include "entry.h"

#include "../device/window.h"
#include "../driver/trace.h"

#include "console.h"

namespace graph {

using namespace detail;

// Passes the program's mouse calls on to the current context's mouse state. The calls that read a
// position or a click pump the window first, and the two that ask about clicks then run the
// handlers before they look. An unknown kind is recorded as grError and never reaches the calls
// that take, clear or set anything.
int mousex() {
    pump_window();
    const int x = context().mouse.x();
    if (trace::on()) trace::Line("mousex").ret(x);
    return x;
}

int mousey() {
    pump_window();
    const int y = context().mouse.y();
    if (trace::on()) trace::Line("mousey").ret(y);
    return y;
}

bool ismouseclick(int kind) {
    pump_window();
    Context& ctx = context();
    // After the pump and before the question, so the answer is about the clicks as the handlers
    // left them.
    ctx.mouse.run_handlers();
    const bool waiting = ctx.mouse.waiting(kind);
    if (!MouseState::known(kind)) ctx.registry.fail(grError);
    else console::mouse_looked(waiting);
    if (trace::on()) trace::Line("ismouseclick").arg(kind).ret(waiting ? 1 : 0);
    return waiting;
}

void getmouseclick(int kind, int& x, int& y) {
    pump_window();
    Context& ctx = context();
    ctx.mouse.run_handlers();
    // Set beforehand, so an unknown kind, for which take() is not called, still gives the caller
    // -1, -1.
    x = y = -1;
    if (!MouseState::known(kind)) ctx.registry.fail(grError);
    else ctx.mouse.take(kind, x, y);
    if (trace::on()) trace::Line("getmouseclick").arg(kind).ret_record({x, y});
}

// Does not pump the window, so a click the window has yet to hand over can still turn up after
// this.
void clearmouseclick(int kind) {
    Context& ctx = context();
    if (!MouseState::known(kind)) ctx.registry.fail(grError);
    else ctx.mouse.clear(kind);
    if (trace::on()) trace::Line("clearmouseclick").arg(kind);
}

void registermousehandler(int kind, MouseHandler handler) {
    Context& ctx = context();
    if (!MouseState::known(kind)) ctx.registry.fail(grError);
    else ctx.mouse.set_handler(kind, handler);
    // The trace shows whether a handler was given, 1 or 0, not its address.
    if (trace::on()) trace::Line("registermousehandler").arg(kind).arg(handler ? 1 : 0);
}

void setmousequeuestatus(int kind, bool status) {
    Context& ctx = context();
    if (!MouseState::known(kind)) ctx.registry.fail(grError);
    else ctx.mouse.set_queued(kind, status);
    if (trace::on()) trace::Line("setmousequeuestatus").arg(kind).arg(status);
}

}  // namespace graph
