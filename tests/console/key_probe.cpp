// A program for the console's tests, run under a pseudo-terminal.
//   keys N     reads N key codes and prints them, blank-separated
//   poll       polls keypressed in a busy loop until a key, prints its code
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
        for (int i = 0; i < n; ++i) dos::write(1, std::to_string(console::readkey()) + " ");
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
