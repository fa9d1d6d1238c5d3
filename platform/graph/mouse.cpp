// The mouse entry points. Each first lets the window hand over what it has,
// so a program that only polls the mouse still sees it move.
#include "mouse.h"

#include "core.h"
#include "device/window.h"
#include "driver/trace.h"

#include <algorithm>
#include <array>

namespace graph::detail::mouse {
namespace {

// Keeps the pointer position and one slot for each event kind in a single static Mouse. report()
// fills a slot, overwriting an event not yet taken; ismouseclick only looks at it, while
// getmouseclick empties it. These queries pump the window first, but clearmouseclick does not, so
// an event the window has yet to hand over can still turn up after a clear.
struct Event {
    int kind;
    bool waiting = false;
    int x = -1, y = -1;
};

struct Mouse {
    int x = 0, y = 0;
    std::array<Event, 7> events{{{kMove}, {kLeftDown}, {kLeftUp}, {kRightDown}, {kRightUp}, {kMiddleDown},
                                 {kMiddleUp}}};
};

Mouse& the_mouse() {
    static Mouse m;
    return m;
}

// Points into the shared Mouse, so callers change the stored event itself; null for a kind without
// a slot.
Event* event_of(int kind) {
    for (Event& e : the_mouse().events)
        if (e.kind == kind) return &e;
    return nullptr;
}

}  // namespace

void report(int kind, int x, int y) {
    Mouse& m = the_mouse();
    if (kind == kMove) {
        m.x = x;
        m.y = y;
    }
    if (Event* e = event_of(kind)) *e = {kind, true, x, y};
}

void reset() { the_mouse() = Mouse{}; }

void to_mode(int wx, int wy, int rx, int ry, int rw, int rh, int width, int height, int& x, int& y) {
    auto scale = [](int at, int origin, int extent, int size) {
        // Guards the division, and keeps the clamp's upper bound from falling below 0.
        if (extent <= 0 || size <= 0) return 0;
        // Widened before multiplying, so large values do not overflow int. With origin 100, extent
        // 800 and size 400, 300 maps to 100, and 900 maps to 400, clamped to 399.
        const long long v = (static_cast<long long>(at) - origin) * size / extent;
        return static_cast<int>(std::clamp<long long>(v, 0, size - 1));
    };
    x = scale(wx, rx, rw, width);
    y = scale(wy, ry, rh, height);
}

}  // namespace graph::detail::mouse

namespace graph {

using namespace detail;

int mousex() {
    pump_window();
    const int x = mouse::the_mouse().x;
    if (trace::on()) trace::Line("mousex").ret(x);
    return x;
}

int mousey() {
    pump_window();
    const int y = mouse::the_mouse().y;
    if (trace::on()) trace::Line("mousey").ret(y);
    return y;
}

bool ismouseclick(int kind) {
    pump_window();
    const mouse::Event* e = mouse::event_of(kind);
    const bool waiting = e && e->waiting;
    if (!e) fail(grError);
    if (trace::on()) trace::Line("ismouseclick").arg(kind).ret(waiting ? 1 : 0);
    return waiting;
}

void getmouseclick(int kind, int& x, int& y) {
    pump_window();
    mouse::Event* e = mouse::event_of(kind);
    // Stays (-1, -1) both when nothing waits and when the kind is unknown; only the latter calls
    // fail.
    x = y = -1;
    if (!e) {
        fail(grError);
    } else if (e->waiting) {
        x = e->x;
        y = e->y;
        e->waiting = false;
    }
    if (trace::on()) trace::Line("getmouseclick").arg(kind).ret_record({x, y});
}

void clearmouseclick(int kind) {
    mouse::Event* e = mouse::event_of(kind);
    if (e) e->waiting = false;
    else fail(grError);
    if (trace::on()) trace::Line("clearmouseclick").arg(kind);
}

}  // namespace graph
