/*
 * Runs a private virtual X server for the tests and asks about its windows through outside
 * programs. Starting it launches the server, waits for the display number on a pipe and puts that
 * number in DISPLAY, so programs launched afterwards inherit it. Screen contents are read straight
 * from the server's framebuffer file, while window lookups go through xdotool and parse its
 * output. Destruction stops the server, restores DISPLAY and removes the temporary directory.
 */
#include "xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace wintest {

namespace {

// Big-endian, as the XWD header fields are: bytes 00 00 05 00 give 1280. Widening before the shift
// keeps a first byte of 128 or more out of the sign bit of int.
std::uint32_t be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Built before fork: a child of a threaded process may not allocate.
std::vector<char*> c_args(const std::vector<std::string>& argv) {
    // The pointers borrow from argv, which must stay alive and unchanged until the exec; execvp
    // needs the closing null.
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
    char tmpl[] = "/tmp/wintest-XXXXXX";
    if (!::mkdtemp(tmpl)) return false;
    dir_ = tmpl;
    int fds[2];
    // Plain pipe, without close-on-exec, because the server must inherit the write end whose
    // number it gets as an argument.
    if (::pipe(fds) != 0) return false;
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // -displayfd: the server picks a free display and tells its number.
    const std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                           "1280x1024x24", "-fbdir", dir_, "-nolisten", "tcp", "-noreset"};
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
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // The ten seconds apply to each byte, not to the whole number.
        if (::poll(&p, 1, 10000) <= 0) break;
        char c;
        // If the server exits early, or the exec fails, its write end closes and read returns 0,
        // which ends the wait; this works because the parent has closed its own copy.
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) return false;
    const char* old = std::getenv("DISPLAY");
    had_display_ = old != nullptr;
    if (old) old_display_ = old;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

Xvfb::~Xvfb() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (had_display_) ::setenv("DISPLAY", old_display_.c_str(), 1);
    else ::unsetenv("DISPLAY");
    // rmdir removes only an empty directory, so the framebuffer file goes first, after the server
    // has ended.
    if (!dir_.empty()) {
        std::remove((dir_ + "/Xvfb_screen0").c_str());
        ::rmdir(dir_.c_str());
    }
}

Screen Xvfb::screen() const {
    // With -fbdir the server keeps its screen in this file as an XWD image.
    Screen s;
    std::ifstream in(dir_ + "/Xvfb_screen0", std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An unreadable or short file yields an empty Screen, so callers must check before indexing
    // rgb.
    if (data.size() < 100) return s;
    const std::uint32_t header = be32(&data[0]);
    const int w = static_cast<int>(be32(&data[16])), h = static_cast<int>(be32(&data[20]));
    const std::uint32_t bpp = be32(&data[44]), line = be32(&data[48]), ncolours = be32(&data[76]);
    // Pixels follow the header and a colour table of 12 bytes an entry. With a 160-byte header and
    // 256 entries they start at 3232; at 5120 bytes a line, pixel (2,1) is at 3232 + 5120 + 8 =
    // 8360.
    const std::size_t start = header + ncolours * 12;
    if (bpp != 32 || data.size() < start + static_cast<std::size_t>(line) * static_cast<std::size_t>(h)) return s;
    s.width = w;
    s.height = h;
    s.rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &data[start + static_cast<std::size_t>(y) * line + static_cast<std::size_t>(x) * 4];
            // Least significant byte first.
            s.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                (static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0]);
        }
    return s;
}

// Reads to end of file before waiting, since a child that filled the pipe would otherwise block
// forever.
std::string run(const std::vector<std::string>& argv, bool* ok) {
    int fds[2];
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
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    // A signal or a failed exec (status 127) counts as failure too.
    if (ok) *ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

// Takes the first match among visible windows, so a hidden window reports found as false.
WindowGeometry find_window(const std::string& title) {
    WindowGeometry g;
    std::stringstream ids(run({"xdotool", "search", "--onlyvisible", "--name", title}));
    std::string id;
    if (!std::getline(ids, id) || id.empty()) return g;
    std::stringstream shell(run({"xdotool", "getwindowgeometry", "--shell", id}));
    std::string item;
    int found = 0;
    while (std::getline(shell, item)) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq);
        const int value = std::atoi(item.c_str() + eq + 1);
        if (key == "X") g.x = value, ++found;
        else if (key == "Y") g.y = value, ++found;
        else if (key == "WIDTH") g.width = value, ++found;
        else if (key == "HEIGHT") g.height = value, ++found;
    }
    // A window that vanishes between the two calls leaves values missing and counts as not found.
    g.found = found == 4;
    return g;
}

}  // namespace wintest
