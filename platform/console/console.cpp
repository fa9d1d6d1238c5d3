// Placeholder bodies; the keyboard and console replace them.
#include "console.h"

#include <deque>

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace console {
namespace { std::deque<int> g_queue; }
bool keypressed() { return !g_queue.empty(); }
// Does not wait: an empty queue gives 27, the code of the Esc key, at once. An extended key takes
// two calls, so push_extended_key(72) yields 0 and then 72.
int readkey() { if (g_queue.empty()) return 27; int c = g_queue.front(); g_queue.pop_front(); return c; }
std::string readline(std::size_t max_chars) { return {}; }
void delay(unsigned ms) {}
void sound(unsigned hz) {}
void nosound() {}
void set_window_hooks(const WindowHooks& hooks) {}
void clear_window_hooks() {}
void push_key(int code) { g_queue.push_back(code); }
void push_extended_key(int second) { g_queue.push_back(0); g_queue.push_back(second); }
void push_break() {}
// Taken as unsigned char so that bytes from 128 up stay positive; a zero byte is queued like the
// rest.
void feed_keys(std::string_view codes) { for (unsigned char c : codes) g_queue.push_back(c); }
}  // namespace console
