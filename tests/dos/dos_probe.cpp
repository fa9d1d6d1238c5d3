// A program for the DOS services' tests: each scenario is a way for a
// program to end, run in a process of its own.
#include "dos.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace {

dos::ExitProc saved_a, saved_b;

void say(const char* text) {  // past the channels, which may be the thing tested
    ssize_t ignored = ::write(2, text, std::strlen(text));
    (void)ignored;
}

void proc_a() {
    say(("A" + std::to_string(dos::exit_code()) + " ").c_str());
    dos::set_exit_proc(saved_a);
}
void proc_b() {
    say(("B" + std::to_string(dos::exit_code()) + " ").c_str());
    dos::set_exit_proc(saved_b);
}
void proc_halting() {
    say("H ");
    dos::set_exit_proc(saved_b);
    dos::halt(7);
}
void proc_writing() {
    dos::write(1, "from exit proc");
    say("W ");
    dos::set_exit_proc(saved_b);
}

// State that comes into being after the first write, as a library's does.
std::string& late_state() {
    static std::string text(100, 'L');
    return text;
}
void proc_late() {
    say(("late " + std::to_string(late_state().size()) + " ").c_str());
    dos::set_exit_proc(saved_b);
}

void install(dos::ExitProc& saved, dos::ExitProc proc) {
    saved = dos::exit_proc();
    dos::set_exit_proc(proc);
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    install(saved_a, proc_a);
    if (what == "chain") {
        install(saved_b, proc_b);
        dos::write(1, "unflushed");
        dos::halt(3);
    }
    if (what == "halt-in-proc") {
        install(saved_b, proc_halting);
        dos::halt(3);
    }
    if (what == "return") {
        install(saved_b, proc_b);
        dos::write(1, "unflushed at return");
        return 0;
    }
    if (what == "late-state") {
        dos::writeln(1, "first write");
        late_state();
        install(saved_b, proc_late);
        return 0;
    }
    if (what == "write") {  // fails on /dev/full or a closed pipe
        install(saved_b, proc_writing);
        std::string block(10000, 'x');
        dos::write(1, block);
        dos::flush(1);
        say("not reached ");
        dos::halt(0);
    }
    if (what == "gone-reader") {
        int p[2];
        if (::pipe(p) != 0) return 99;
        ::close(p[0]);
        ::dup2(p[1], 1);
        dos::writeln(1, "nobody reads this");
        dos::flush(1);
        say("not reached ");
        return 0;
    }
    if (what == "console") {
        dos::writeln(2, dos::console_out() ? "console" : "not console");
        dos::halt(0);
    }
    if (what == "runtime") dos::runtime_error(dos::rtDiskRead);
    return 98;
}
