// The terminal's answers to queries travel on the keyboard's input. Some look
// like keys (a cursor report "ESC [ 1 ; 2 R" is Shift+F3, a device attributes
// answer ends in "c" like an rxvt arrow), so whoever asked takes them out
// before the key decoder sees them.
#include "internal.h"

#include <chrono>

namespace console::detail {
namespace {

ReplyFilter g_filter = nullptr;

constexpr char kEsc = 0x1B;

bool in_range(char c, int low, int high) {
    const auto u = static_cast<unsigned char>(c);
    return u >= low && u <= high;
}

}  // namespace

void take_replies(std::string& bytes) {
    if (!g_filter) return;
    std::size_t i = 0;
    while ((i = bytes.find(kEsc, i)) != std::string::npos) {
        if (i + 1 >= bytes.size()) return;
        if (bytes[i + 1] != '[') {
            ++i;
            continue;
        }
        // Parameters, intermediates, one final byte: the shape of every reply.
        std::size_t j = i + 2;
        while (j < bytes.size() && in_range(bytes[j], 0x30, 0x3F)) ++j;
        while (j < bytes.size() && in_range(bytes[j], 0x20, 0x2F)) ++j;
        if (j >= bytes.size()) return;  // not complete yet
        if (!in_range(bytes[j], 0x40, 0x7E)) {
            i = j;
            continue;
        }
        if (g_filter(std::string_view(bytes).substr(i + 2, j - i - 1))) bytes.erase(i, j + 1 - i);
        else i = j + 1;
    }
}

}  // namespace console::detail

namespace console {

using namespace detail;

void set_reply_filter(ReplyFilter filter) { g_filter = filter; }

bool query_terminal(std::string_view query, int timeout_ms, bool (*answered)()) {
    if (!terminal_usable()) return false;
    arm();
    // Without echo, or the answer would be shown as if typed.
    enter_key_mode();
    if (!write_terminal(query, timeout_ms)) return false;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!answered()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        read_terminal(static_cast<int>(left));
    }
    return true;
}

}  // namespace console
