// A program for the console's tests, run under a pseudo-terminal.
//   keys N     reads N key codes and prints them, blank-separated
//   poll       polls keypressed in a busy loop until a key, prints its code
//   ask N      asks for the device attributes (says "answered" or "no
//              answer" on standard error), then reads N key codes and
//              prints them
//   lines N    reads N lines and prints each in brackets
//   sound      sounds a tone and stops it
//   restored   prints, after the program's end, whether the terminal is back
//              in line mode with echo (checked after every clean-up ran)
#include "console.h"
#include "dos.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

void report_terminal() {
    int fd = ::open("/dev/tty", O_RDONLY | O_NOCTTY);
    termios t{};
    bool line = fd >= 0 && ::tcgetattr(fd, &t) == 0 && (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
    std::fprintf(stderr, line ? "[line mode]" : "[key mode]");
}

void exit_proc() { dos::write(1, "[exit proc]"); }

bool g_attributes = false;

// Takes the device attributes answer, "ESC [ ? ... c".
bool take_attributes(std::string_view reply) {
    if (!reply.starts_with('?') || !reply.ends_with('c')) return false;
    g_attributes = true;
    return true;
}

bool attributes_answered() { return g_attributes; }

void print_keys(int n) {
    for (int i = 0; i < n; ++i) dos::write(1, std::to_string(console::readkey()) + " ");
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    int n = argc > 2 ? std::atoi(argv[2]) : 1;
    if (what == "restored") {
        std::atexit(report_terminal);  // registered first, so it runs last
        dos::set_exit_proc(exit_proc);
        what = "keys";
    }
    // The first poll switches the terminal to key mode; only then is the
    // test told to type, or the line discipline would eat some keys.
    if (what == "keys") {
        console::keypressed();
        dos::write(2, "ready\n");
        print_keys(n);
    } else if (what == "ask") {
        console::set_reply_filter(take_attributes);
        // Long enough for any test machine; an answer ends the wait early.
        const bool answered = console::query_terminal("\x1b[c", 5000, attributes_answered);
        dos::write(2, answered ? "answered\n" : "no answer\n");
        print_keys(n);
    } else if (what == "poll") {
        console::keypressed();
        dos::write(2, "ready\n");
        while (!console::keypressed()) {
        }
        dos::write(1, std::to_string(console::readkey()));
    } else if (what == "lines") {
        for (int i = 0; i < n; ++i) {
            dos::write(2, "line?\n");
            dos::write(1, "[" + console::readline() + "]");
        }
    } else if (what == "sound") {
        console::sound(440);
        console::sound(880);  // a change of pitch is no second bell
        console::delay(20);
        console::nosound();
    }
    dos::halt(0);
}
