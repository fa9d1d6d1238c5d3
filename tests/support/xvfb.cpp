/*
 * Runs a private X server as a child process, reads pixels from its screen, and runs helper
 * programs whose output is captured. Starting the server yields its display number over a pipe,
 * and DISPLAY is then set so that programs launched later reach it. Screen reads share one
 * connection, opened at the first read and closed before the server is stopped. The window lookups
 * are separate: they run xdotool, which finds the server through DISPLAY, so they belong after a
 * successful start.
 */
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace wintest {

namespace {

// Built before fork: a child of a threaded process may not allocate.
std::vector<char*> c_args(const std::vector<std::string>& argv) {
    // The pointers borrow the strings in `argv`, which must outlive the result. The closing null
    // marks the end of the list for execvp.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

// In the child: standard input and error to /dev/null, output to `out`.
[[noreturn]] void exec_child(char* const* args, int out, int devnull) {
    ::dup2(devnull, 0);
    ::dup2(out, 1);
    ::dup2(devnull, 2);
    ::execvp(args[0], args);
    ::_exit(127);
}

}  // namespace

bool have_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

bool Xvfb::start() {
    if (!have_program("Xvfb")) return false;
    // A plain pipe, without O_CLOEXEC: the server must inherit the write end under the same number
    // that its arguments name.
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // -displayfd: the server picks a free display and tells its number.
    const std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                           "1280x1024x24", "-nolisten", "tcp", "-noreset"};
    const std::vector<char*> args = c_args(argv);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        exec_child(args.data(), devnull, devnull);
    }
    ::close(devnull);
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        return false;
    }
    std::string number;
    // Ends at the newline, at end of file if the server exits early, or after ten seconds without
    // a byte. End of file can only arrive because the parent closed its own write end above.
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) break;
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    // The child may still be running here; pid_ stays set, so the destructor ends it.
    if (number.empty()) return false;
    const char* old = std::getenv("DISPLAY");
    had_display_ = old != nullptr;
    if (old) old_display_ = old;
    // A server that reports 99 gives ":99".
    display_ = ":" + number;
    ::setenv("DISPLAY", display_.c_str(), 1);
    return true;
}

Xvfb::~Xvfb() {
    kill();
    if (had_display_) ::setenv("DISPLAY", old_display_.c_str(), 1);
    else ::unsetenv("DISPLAY");
}

void Xvfb::disconnect() const {
    if (connection_) ::XCloseDisplay(static_cast<Display*>(connection_));
    connection_ = nullptr;
}

void Xvfb::kill() {
    // Our own connection first: the X library ends a program whose server
    // goes away under it.
    disconnect();
    // SIGKILL cannot be ignored, so the wait is sure to end, and it leaves no zombie. Resetting
    // pid_ lets the destructor call this again after an explicit kill.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

Screen Xvfb::screen() const { return screen(0, 0, -1, -1); }

Screen Xvfb::screen(int x, int y, int width, int height) const {
    Screen s;
    if (pid_ <= 0) return s;
    // Opened on first use and kept for later reads, hence the mutable member.
    if (!connection_) connection_ = ::XOpenDisplay(display_.c_str());
    Display* d = static_cast<Display*>(connection_);
    if (!d) return s;
    const int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
    // A negative size means the full screen, and the rest is cut at the edges: on a 1280 wide
    // screen, x 1200 with width 200 reads 80 columns. An area starting past the right or bottom
    // edge shrinks to zero and gives an empty Screen.
    if (width < 0) width = sw;
    if (height < 0) height = sh;
    x = std::clamp(x, 0, sw);
    y = std::clamp(y, 0, sh);
    width = std::min(width, sw - x);
    height = std::min(height, sh - y);
    if (width <= 0 || height <= 0) return s;
    XImage* image = ::XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return s;
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    s.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // In this layout a row can be copied as it is on a little-endian host. Rows are still copied
    // singly, since bytes_per_line may include padding.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int row = 0; row < height; ++row) {
        std::uint32_t* out = &s.rgb[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)];
        if (direct)  // the usual case, without a call for each pixel
            std::memcpy(out, image->data + static_cast<std::ptrdiff_t>(row) * image->bytes_per_line,
                        static_cast<std::size_t>(width) * 4);
        else
            for (int col = 0; col < width; ++col) out[col] = static_cast<std::uint32_t>(XGetPixel(image, col, row));
        // The top byte carries no colour and may hold anything, so it is cleared to let pixels
        // compare equal.
        for (int col = 0; col < width; ++col) out[col] &= 0xFFFFFFu;
    }
    XDestroyImage(image);
    return s;
}

std::string run(const std::vector<std::string>& argv, bool* ok) {
    int fds[2];
    // The close-on-exec flag keeps the originals out of the program; the copies dup2 makes do not
    // carry it.
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const std::vector<char*> args = c_args(argv);
    const pid_t pid = ::fork();
    if (pid == 0) exec_child(args.data(), fds[1], devnull);
    ::close(devnull);
    ::close(fds[1]);
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    // Waiting comes after reading to the end: a child blocked on a full pipe would never exit. A
    // program that cannot be executed exits with 127, so `ok` becomes false.
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    if (ok) *ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

std::string window_id(const std::string& title) {
    std::stringstream ids(run({"xdotool", "search", "--onlyvisible", "--name", title}));
    std::string id;
    // xdotool prints one id per line; only the first is kept, and no match leaves it empty.
    std::getline(ids, id);
    return id;
}

WindowGeometry find_window(const std::string& title) {
    WindowGeometry g;
    const std::string id = window_id(title);
    if (id.empty()) return g;
    std::stringstream shell(run({"xdotool", "getwindowgeometry", "--shell", id}));
    std::string item;
    int found = 0;
    while (std::getline(shell, item)) {
        // "WIDTH=640" splits into the key WIDTH and the value 640; lines with other keys are
        // passed over.
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq);
        const int value = std::atoi(item.c_str() + eq + 1);
        if (key == "X") g.x = value, ++found;
        else if (key == "Y") g.y = value, ++found;
        else if (key == "WIDTH") g.width = value, ++found;
        else if (key == "HEIGHT") g.height = value, ++found;
    }
    // A partial answer, as when the window closes between the two xdotool calls, does not count as
    // found.
    g.found = found == 4;
    return g;
}

}  // namespace wintest
