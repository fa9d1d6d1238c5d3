// Driver texts on a terminal. A driver is outside input, and a title that
// holds an escape sequence would retitle, clear or switch the user's
// terminal; in a file the same bytes are only data and stay exact.
#include "driverinfo.h"

namespace driverinfo {

std::string CaretNotation(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = (byte < 0x20 && c != '\r' && c != '\n' && c != '\t') || byte == 0x7F;
        if (!control) {
            out += c;
            continue;
        }
        out += '^';
        out += static_cast<char>(byte ^ 0x40);  // 0x1B -> '[', 0x00 -> '@', 0x7F -> '?'
    }
    return out;
}

std::string ShownText(std::string_view text) {
    return ConsoleOut() ? CaretNotation(text) : std::string(text);
}

}  // namespace driverinfo
