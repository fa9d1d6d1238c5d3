// The two text channels. Writes are buffered; a terminal is flushed after
// every write, as DOS flushed character devices, so prompts and progress
// marks show at once while a file gets whole blocks.
#include "dos.h"
#include "internal.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <unistd.h>

namespace dos {
namespace {

constexpr std::size_t kBlock = 4096;

struct Channel {
    std::string buffer;
    bool probed = false;
    bool terminal = false;
    bool failed = false;  // writes after a failure are dropped on the way out
};

Channel g_channels[3];

Channel* channel(int handle) { return handle == 1 || handle == 2 ? &g_channels[handle] : nullptr; }

// Hands the buffer to the system; false on any failure.
bool write_out(int handle, Channel& c) {
    std::size_t done = 0;
    while (done < c.buffer.size()) {
        ssize_t n = ::write(handle, c.buffer.data() + done, c.buffer.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else {
            c.buffer.clear();
            c.failed = true;
            return false;
        }
    }
    c.buffer.clear();
    return true;
}

void flush_or_fail(int handle, Channel& c) {
    if (!write_out(handle, c)) runtime_error(rtDiskWrite);
}

}  // namespace

namespace detail {

void prepare_channels() {
    static bool done = false;
    if (done) return;
    done = true;
    std::signal(SIGPIPE, SIG_IGN);
    arm_normal_end();
}

bool flush_all_quietly() {
    bool ok = true;
    for (int h : {1, 2}) {
        Channel& c = g_channels[h];
        if (!c.failed && !write_out(h, c)) ok = false;
        c.buffer.clear();
    }
    return ok;
}

}  // namespace detail

void write(int handle, std::string_view text) {
    Channel* c = channel(handle);
    if (!c || c->failed) return;
    detail::prepare_channels();
    if (!c->probed) {
        c->probed = true;
        c->terminal = ::isatty(handle) == 1;
    }
    c->buffer.append(text);
    if (c->terminal || c->buffer.size() >= kBlock) flush_or_fail(handle, *c);
}

void writeln(int handle, std::string_view text) {
    Channel* c = channel(handle);
    if (!c || c->failed) return;
    // One write, so a terminal gets the line and its end together.
    std::string line(text);
    line += '\n';
    write(handle, line);
}

void flush(int handle) {
    Channel* c = channel(handle);
    if (!c || c->failed) return;
    detail::prepare_channels();
    flush_or_fail(handle, *c);
}

}  // namespace dos
