// What the library says on its own: a sheet that could not be printed, a
// trace that could not be written. The program chooses the channel, so its
// messages keep their order with the program's own text.
#include "core.h"

#include <cstdio>

namespace graph {

namespace detail {

void report(const std::string& line) {
    const State& s = S();
    if (s.message_handler) {
        s.message_handler(line);
        return;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace detail

void setmessagehandler(MessageFn handler) { detail::S().message_handler = handler; }

LostOutput getlostoutput() { return detail::S().lost; }

}  // namespace graph
