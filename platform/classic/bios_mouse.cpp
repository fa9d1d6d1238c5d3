// int 0x33, the mouse driver, on the window's mouse: positions in the
// mode's own coordinates, but twice as wide in the 320-wide modes (the
// driver's 640-wide virtual screen), buttons held, press and release counts,
// and the limits the program sets.
#include "hardware.h"

#include "device/window.h"
#include "state/context.h"

#include <algorithm>

namespace classic::hw {
namespace {

struct Limits {
    int left = 0, top = 0, right = 639, bottom = 199;
    bool set = false;  // by the program; else the mode's whole screen
};
Limits g_limits;

// The virtual screen's scale across and its size, for the mode open now.
int x_scale() {
    const graph::detail::Context& ctx = graph::detail::context();
    return ctx.open_mode.is_open() && ctx.pages.width() == 320 ? 2 : 1;
}

void whole_screen(Limits& l) {
    const graph::detail::Context& ctx = graph::detail::context();
    const bool open = ctx.open_mode.is_open() && ctx.pages.width() > 0;
    l.left = l.top = 0;
    l.right = open ? ctx.pages.width() * x_scale() - 1 : 639;
    l.bottom = open ? ctx.pages.height() - 1 : 199;
}

Limits limits() {
    Limits l = g_limits;
    if (!l.set) whole_screen(l);
    return l;
}

void position(int& x, int& y) {
    graph::detail::pump_window();
    const graph::detail::MouseState& m = graph::detail::context().mouse;
    const Limits l = limits();
    x = std::clamp(m.x() * x_scale(), l.left, l.right);
    y = std::clamp(m.y(), l.top, l.bottom);
}

void counts(REGS& r, bool presses) {
    graph::detail::pump_window();
    graph::detail::MouseState& m = graph::detail::context().mouse;
    // BX 0 left, 1 right, 2 middle.
    const graph::detail::MouseState::ButtonCount c = presses ? m.take_presses(r.x.bx) : m.take_releases(r.x.bx);
    r.x.ax = static_cast<unsigned short>(m.buttons());
    r.x.bx = static_cast<unsigned short>(std::min(c.count, 0xFFFF));
    r.x.cx = static_cast<unsigned short>(c.x * x_scale());
    r.x.dx = static_cast<unsigned short>(c.y);
}

}  // namespace

bool mouse_service(REGS& r) {
    graph::detail::MouseState& m = graph::detail::context().mouse;
    switch (r.x.ax) {
    case 0x21:  // the software reset: the state alone
        r.x.ax = 0xFFFF;
        r.x.bx = 3;
        return true;
    case 0x00: {  // reset: installed, three buttons, hidden, in the middle
        g_limits = Limits{};
        for (int b = 0; b < 3; ++b) m.take_presses(b), m.take_releases(b);
        const Limits l = limits();
        m.move_to((l.right + 1) / 2 / x_scale(), (l.bottom + 1) / 2);
        r.x.ax = 0xFFFF;
        r.x.bx = 3;
        return true;
    }
    case 0x01:  // show and hide: the pointer is the window's or the terminal's
    case 0x02: return true;
    case 0x03: {
        int x = 0, y = 0;
        position(x, y);
        r.x.bx = static_cast<unsigned short>(m.buttons());
        r.x.cx = static_cast<unsigned short>(x);
        r.x.dx = static_cast<unsigned short>(y);
        return true;
    }
    case 0x04: {
        const Limits l = limits();
        const int x = std::clamp<int>(static_cast<short>(r.x.cx), l.left, l.right);
        const int y = std::clamp<int>(static_cast<short>(r.x.dx), l.top, l.bottom);
        m.move_to(x / x_scale(), y);
        return true;
    }
    case 0x05: counts(r, true); return true;
    case 0x06: counts(r, false); return true;
    case 0x07:
    case 0x08: {
        Limits l = limits();
        const int lo = std::min<int>(static_cast<short>(r.x.cx), static_cast<short>(r.x.dx));
        const int hi = std::max<int>(static_cast<short>(r.x.cx), static_cast<short>(r.x.dx));
        if (r.x.ax == 0x07) l.left = lo, l.right = hi;
        else l.top = lo, l.bottom = hi;
        l.set = true;
        g_limits = l;
        return true;
    }
    default: return false;
    }
}

}  // namespace classic::hw
