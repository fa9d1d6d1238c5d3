// Line input from the terminal, as the driver prompt needs it: the
// terminal's own line editing and echo, one line, a fixed length.
#include "internal.h"
#include "terminal_modes.h"

#include "dos.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace console {
namespace {

constexpr int kBreakCheckMs = 100;

[[noreturn]] void give_up(std::string_view why) {
    detail::restore_terminal();
    dos::flush(1);
    dos::writeln(2);
    dos::writeln(2, why);
    dos::halt(1);
}

// Tests feed their lines as keys; Enter (13) or a line feed ends one.
std::string fed_line(std::size_t max_chars) {
    std::string line;
    auto& q = detail::queue();
    while (!q.empty()) {
        int c = q.front();
        q.pop_front();
        if (c == 13 || c == 10) return line;
        if (line.size() < max_chars) line += static_cast<char>(c);
    }
    give_up("End of input: no line was typed.");
}

#ifdef __EMSCRIPTEN__
// In a web page the keys are the only input: the line is typed as keys and
// echoed on the page's terminal, Backspace taking back a character.
std::string keyed_line(std::size_t max_chars) {
    std::string line;
    for (;;) {
        const int c = readkey();
        if (c == 0) {
            readkey();  // an extended key types nothing
            continue;
        }
        if (c == 13 || c == 10) {
            dos::write(1, "\r\n");
            dos::flush(1);
            return line;
        }
        if (c == 8 || c == 127) {
            if (!line.empty()) {
                line.pop_back();
                dos::write(1, "\b \b");
            }
        } else if (c >= 32 && line.size() < max_chars) {
            line += static_cast<char>(c);
            dos::write(1, std::string(1, static_cast<char>(c)));
        }
        dos::flush(1);
    }
}
#endif

}  // namespace

std::string readline(std::size_t max_chars) {
    detail::arm();
    detail::check_break();
    if (detail::g_fed) return fed_line(max_chars);
#ifdef __EMSCRIPTEN__
    return keyed_line(max_chars);
#endif
    int fd = detail::tty();
    if (fd < 0) give_up("No terminal to read a line from.");
    detail::enter_line_mode();
    // Characters past the limit are read with the line and dropped, so they
    // do not turn up as the next answer.
    std::string line;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // A bounded wait: a signal that lands between the break test and the
        // poll would otherwise go unseen until a key came.
        int ready = ::poll(&p, 1, kBreakCheckMs);
        detail::check_break();
        if (ready < 0) {
            if (errno == EINTR) continue;
            give_up("The terminal cannot be read.");
        }
        char buf[512];
        ssize_t n = ::read(fd, buf, sizeof buf);
        detail::check_break();
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) give_up("End of input: no line was typed.");
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n') {
                if (line.size() > max_chars) line.resize(max_chars);
                end_key_read();  // a device holding the screen wants key mode back
                return line;
            }
            if (line.size() <= max_chars) line += buf[i];
        }
    }
}

}  // namespace console
