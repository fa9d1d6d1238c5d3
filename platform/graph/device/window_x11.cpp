#include "window_x11.h"

#include <cstdlib>

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define WINDOW_ON_X11 1
#endif

namespace graph::detail::x11 {

#ifdef WINDOW_ON_X11
namespace {

struct Native {
    Display* display = nullptr;
    Window window = 0;
};

Native native(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

// The X library prints its own lines before ending the program; the
// window device ends the program its own way.
int quiet_io_error(Display*) { return 0; }

struct Lost {
    void (*call)(void*) = nullptr;
    void* data = nullptr;
};
Lost g_lost;  // the display's one handler: the window that set it last

void exit_handler(Display* display, void*) {
    // Before this the X library took the display's lock for the thread
    // that found the error, expecting it to end the program; other threads
    // (the program's own, the GL library's at exit) would wait for it for
    // good.
    ::XUnlockDisplay(display);
    if (g_lost.call) g_lost.call(g_lost.data);
}

}  // namespace

bool on_connection_lost(SDL_Window* window, void (*lost)(void* data), void* data) {
    const Native n = native(window);
    if (!n.display) return false;
    g_lost = {lost, data};
    ::XSetIOErrorHandler(quiet_io_error);
    ::XSetIOErrorExitHandler(n.display, exit_handler, nullptr);
    return true;
}

bool window_manager_running(SDL_Window* window) {
    // A window manager that follows the desktop conventions names its own
    // window in this property of the root window.
    const Native n = native(window);
    if (!n.display) return false;
    const Atom check = ::XInternAtom(n.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const bool found = ::XGetWindowProperty(n.display, DefaultRootWindow(n.display), check, 0, 1, False, XA_WINDOW,
                                            &type, &format, &count, &after, &value) == Success &&
                       type == XA_WINDOW && count == 1;
    if (value) ::XFree(value);
    return found;
}

void place(SDL_Window* window, const SDL_Rect& where) {
    const Native n = native(window);
    if (!n.display || where.w <= 0 || where.h <= 0) return;
    ::XMoveResizeWindow(n.display, n.window, where.x, where.y, static_cast<unsigned>(where.w),
                        static_cast<unsigned>(where.h));
    ::XRaiseWindow(n.display, n.window);
    ::XFlush(n.display);
}

#else

bool on_connection_lost(SDL_Window*, void (*)(void*), void*) { return false; }
bool window_manager_running(SDL_Window*) { return false; }
void place(SDL_Window*, const SDL_Rect&) {}

#endif

bool desktop_size(int& width, int& height) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    width = DisplayWidth(d, DefaultScreen(d));
    height = DisplayHeight(d, DefaultScreen(d));
    XCloseDisplay(d);
    return width > 0 && height > 0;
}

}  // namespace graph::detail::x11
