// Windows of any size (initwindow), several at once, and their pages as
// two buffers. A window is a true-colour mode of the program's size on a
// context of its own: its pages, colours, styles, viewport, text settings
// and mouse queue are its own.
//
// Choices the interface leaves open:
// - Window numbers count from 0 in the order the windows opened; a closed
//   window's number is not given again until closegraph() has closed them
//   all. The first window is drawn on
//   through the context the program had; each later one gets a context of
//   its own, which shares nothing with the others (fonts registered and
//   the pending result included) but the keyboard and the message handler
//   in force when it opened.
// - A width or height below 1 or above 8192 sets -11 and opens nothing.
// - initwindow with the built-in adapters turned off (usebuiltinadapters)
//   gives -2.
// - getmaxwidth / getmaxheight without a display: 1920 x 1080.
#include "entry.h"

#include "../adapters/builtin_adapters.h"
#include "../device/window.h"
#include "../driver/trace.h"

#include <string>

namespace graph {

using namespace detail;

namespace {

constexpr int kMaxWindowSide = 8192;

}  // namespace

int initwindow(int width, int height, std::string_view title, int left, int top, bool dbflag, bool closeflag) {
    Context* target = &context();
    int rc = grOk, number = -1;
    if (width < 1 || height < 1 || width > kMaxWindowSide || height > kMaxWindowSide) {
        rc = grError;
        target->registry.fail(rc);
    } else {
        // A context with a mode open belongs to a window (or a classic mode)
        // already: the new window gets one of its own.
        const bool owned = target->open_mode.is_open();
        if (owned) {
            // The library's messages still go where the program sent them.
            const MessageFn handler = target->registry.message_handler();
            target = new Context;
            target->registry.set_message_handler(handler);
        }
        ModeDesc m;
        m.name = std::to_string(width) + " x " + std::to_string(height) + " true colour";
        m.width = width;
        m.height = height;
        m.colours = 16;
        m.true_colour = true;
        m.pages = 2;
        m.window_title = std::string(title);
        int dw = 0, dh = 0;
        desktop_size(dw, dh);
        const bool full = (left == kWindowFullScreen && top == kWindowFullScreen) || width > dw || height > dh;
        m.left = full ? kWindowFullScreen : left;
        m.top = full ? kWindowFullScreen : top;
        m.close_ends_program = closeflag;
        // Windows on the screen open side by side; one that the screen
        // will not take while another is there is kept in memory.
        bool shown_elsewhere = false;
        for (int n = 0; n < windows().count(); ++n)
            if (const Context* w = windows().at(n); w && w != target && w->open_mode.is_open())
                shown_elsewhere = shown_elsewhere || w->open_mode.driver().device == DeviceKind::Window;
        g_context = target;
        rc = start_window_mode(*target, std::move(m), shown_elsewhere);
        if (rc != grOk) {
            target->registry.fail(rc);
            if (owned) {
                g_context = nullptr;  // back to the program's context
                delete target;
                target = &context();
                target->registry.fail(rc);
            }
        } else {
            target->registry.clear_result();
            number = windows().add(target, owned);
            if (dbflag) target->pages.set_active(1);  // drawn on out of sight, page 0 shown
        }
    }
    if (trace::on())
        trace::Line("initwindow").arg(width).arg(height).arg(title).arg(left).arg(top).arg(dbflag).arg(closeflag).ret(
            rc == grOk ? number : rc);
    return rc == grOk ? number : rc;
}

int getcurrentwindow() {
    const int n = windows().number_of(&context());
    const int v = n >= 0 && context().open_mode.is_open() ? n : kNoCurrentWindow;
    if (trace::on()) trace::Line("getcurrentwindow").ret(v);
    return v;
}

void setcurrentwindow(int window) {
    if (Context* ctx = windows().at(window)) g_context = ctx;
    else context().registry.fail(grError);
    if (trace::on()) trace::Line("setcurrentwindow").arg(window);
}

void closegraph(int window) {
    if (window == kAllWindows) {
        closegraph();
        return;
    }
    const int n = window == kCurrentWindow ? windows().number_of(&context()) : window;
    if (windows().at(n)) windows().close(n);
    else if (window == kCurrentWindow) context().close_graphics();
    else context().registry.fail(grError);
    if (trace::on()) trace::Line("closegraph").arg(window);
}

int getmaxwidth() {
    int w = 0, h = 0;
    desktop_size(w, h);
    if (trace::on()) trace::Line("getmaxwidth").ret(w);
    return w;
}

int getmaxheight() {
    int w = 0, h = 0;
    desktop_size(w, h);
    if (trace::on()) trace::Line("getmaxheight").ret(h);
    return h;
}

int getwindowwidth() {
    const int v = context().pages.width();
    if (trace::on()) trace::Line("getwindowwidth").ret(v);
    return v;
}

int getwindowheight() {
    const int v = context().pages.height();
    if (trace::on()) trace::Line("getwindowheight").ret(v);
    return v;
}

}  // namespace graph
