// conio.h: lines typed at the console, echoed at the cursor, with
// Backspace; cgets hands one over, cscanf scans them as scanf scans a file.
#include "../../include/conio.h"

#include "conio_internal.h"
#include "terminal_modes.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/types.h>

namespace {

constexpr int kEnter = 13, kLineFeed = 10, kBackspace = 8, kCtrlD = 4, kCtrlZ = 26;
// The longest line cscanf takes, as the classic console's own input buffer.
constexpr std::size_t kScanLine = 254;

struct Line {
    std::string text;
    bool end_of_input = false;  // Ctrl-Z or Ctrl-D on an empty line (cscanf only)
};

// Reads keys until Enter, echoing what it keeps; at most `most` characters.
Line read_line(std::size_t most, bool end_keys) {
    Line line;
    for (;;) {
        const int c = classic::conio::read_key();
        if (c == 0) {  // an extended key: no character
            classic::conio::read_key();
            continue;
        }
        if (c == kEnter || c == kLineFeed) {
            putch('\r');
            break;
        }
        if (end_keys && line.text.empty() && (c == kCtrlZ || c == kCtrlD)) {
            line.end_of_input = true;
            break;
        }
        if (c == kBackspace) {
            if (!line.text.empty()) {
                line.text.pop_back();
                cputs("\b \b");
            }
            continue;
        }
        if (c < ' ' || line.text.size() >= most) continue;
        line.text += static_cast<char>(c);
        putch(c);
    }
    console::end_key_read();
    return line;
}

// The rest of the line cscanf's stream was handed last.
std::string g_scan_rest;

ssize_t read_for_scan(void*, char* buffer, std::size_t size) {
    if (g_scan_rest.empty()) {
        Line line = read_line(kScanLine, true);
        if (line.end_of_input) return 0;
        g_scan_rest = line.text + '\n';
        // The cursor goes on to the next line, as the echo of a line does.
        putch('\n');
    }
    const std::size_t n = std::min(size, g_scan_rest.size());
    std::memcpy(buffer, g_scan_rest.data(), n);
    g_scan_rest.erase(0, n);
    return static_cast<ssize_t>(n);
}

// Lines typed at the console as a stream; what a scan leaves of a line waits
// in it for the next.
FILE* scan_stream() {
    static FILE* stream = [] {
        cookie_io_functions_t io{};
        io.read = read_for_scan;
        return ::fopencookie(nullptr, "r", io);
    }();
    return stream;
}

}  // namespace

char* cgets(char* buffer) {
    if (!buffer) return nullptr;
    const int room = static_cast<unsigned char>(buffer[0]);
    // The count includes the Enter that ends the line, as DOS counted it.
    const Line line = read_line(room > 0 ? static_cast<std::size_t>(room - 1) : 0, false);
    buffer[1] = static_cast<char>(line.text.size());
    std::memcpy(buffer + 2, line.text.data(), line.text.size());
    buffer[2 + line.text.size()] = '\0';
    return buffer + 2;
}

int cscanf(const char* format, ...) {
    FILE* in = scan_stream();
    if (!format || !in) return EOF;
    va_list args;
    va_start(args, format);
    const int n = std::vfscanf(in, format, args);
    va_end(args);
    // The end of the input ends this scan, not every later one.
    std::clearerr(in);
    return n;
}
