/*
 * Writes a trace of calls to a file, one line per call with its arguments and result. start()
 * opens the file and stop() closes it; both work on one file descriptor and path shared by the
 * whole program. A Line object collects the text of one call in memory, and its destructor sends
 * the finished line to the file. If opening or writing fails, lose() switches the trace off and
 * reports it once, and later lines are dropped.
 */
#include "trace.h"

#include "../output/output_file.h"

#include "../output/reports.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace graph::detail::trace {

// Goes together with g_fd: start() sets it last, when the file is fully ready, and stop() clears
// both.
bool g_on = false;

namespace {
int g_fd = -1;
std::string g_path;
bool g_written = false;  // a line has reached the file

// The trace goes off for the rest of the run, and the program hears of it
// now, while the file named is still the one the user is looking for.
void lose(std::string path, const std::string& why) {  // a copy: stop() clears g_path
    // Stops before reporting, so the trace is already off while the report is made. g_written
    // survives stop() and selects the wording: "cut short" if some bytes got out, "not written" if
    // none did.
    stop();
    report_lost(LostOutputKind::Trace, "Trace file " + path + (g_written ? " cut short: " : " not written: ") + why);
}

void write_all(const std::string& s) {
    const char* p = s.data();
    std::size_t left = s.size();
    // write() may take only part of the line, so the loop goes on with the rest. An interrupted
    // call is repeated. On any other failure lose() has closed g_fd, so the function must return
    // at once.
    while (left > 0) {
        ssize_t n = ::write(g_fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            lose(g_path, n < 0 ? std::strerror(errno) : "nothing written");
            return;
        }
        g_written = true;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Compares device and inode, which also recognises the driver behind a link or another spelling of
// its path. If the other file cannot be examined, the answer is false.
bool same_file(const struct stat& st, const std::string& other) {
    struct stat o {};
    return !other.empty() && ::stat(other.c_str(), &o) == 0 && o.st_dev == st.st_dev && o.st_ino == st.st_ino;
}

constexpr const char* kIsDriver = "it is the driver file in use";
}  // namespace

bool start(const std::string& path, const std::string& driver_file) {
    stop();
    g_written = false;
    // This first check works on the names before open(), so that O_CREAT does not touch a path
    // already known to be the driver's.
    if (same_output(path, driver_file)) {
        lose(path, kIsDriver);
        return false;
    }
    // Not emptied before it is known not to be the driver under another
    // name; a pipe without a reader fails here rather than hang the run.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        lose(path, std::strerror(errno));
        return false;
    }
    // Until g_fd is set, stop() knows nothing of fd, so each failure in this chain has to end in
    // the close below. The order matters: the driver check comes before ftruncate(), which would
    // otherwise empty the driver file. O_NONBLOCK was wanted only for opening, and clearing it
    // lets later writes wait for a slow pipe reader. Truncation is limited to regular files.
    struct stat st {};
    const char* why = nullptr;
    if (::fstat(fd, &st) != 0) why = std::strerror(errno);
    else if (same_file(st, driver_file)) why = kIsDriver;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) why = std::strerror(errno);
    else if (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) why = std::strerror(errno);
    if (why) {
        // Copied because strerror() may reuse its buffer in a later call.
        const std::string reason = why;
        ::close(fd);
        lose(path, reason);
        return false;
    }
    // Written line by line straight to the file, so it is complete on every
    // way the program can end, signals and crashes included.
    g_fd = fd;
    g_path = path;
    g_on = true;
    return true;
}

// May be called when no trace is running, which start() relies on.
void stop() {
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    g_on = false;
    g_path.clear();
}

const std::string& file() { return g_path; }

// Escapes quotes, backslashes and every byte outside printable ASCII, so a newline in the text
// becomes \x0a and cannot break the one-line-per-call form. c is unsigned so that c >> 4 stays
// within 0 to 15 as an index.
void append_quoted(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (unsigned char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7E) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

Line::Line(std::string_view name) {
    buf_.reserve(64);
    buf_.append(name);
    buf_ += '(';
}

// Adds the ")" unless a ret function has already written it. The descriptor is tested here, so a
// line begun before the trace stopped is silently dropped.
Line::~Line() {
    if (!closed_) buf_ += ')';
    buf_ += '\n';
    if (g_fd >= 0) write_all(buf_);
}

// Every argument function calls this first; it puts ", " before all arguments but the first.
void Line::sep() {
    if (!first_arg_) buf_ += ", ";
    first_arg_ = false;
}

Line& Line::arg(long long value) {
    sep();
    buf_ += std::to_string(value);
    return *this;
}

Line& Line::arg(std::string_view text) {
    sep();
    append_quoted(buf_, text);
    return *this;
}

static void append_list(std::string& out, char open, char close,
                        std::initializer_list<long long> values) {
    out += open;
    bool first = true;
    for (long long v : values) {
        if (!first) out += ", ";
        first = false;
        out += std::to_string(v);
    }
    out += close;
}

Line& Line::array(std::initializer_list<long long> values) {
    sep();
    append_list(buf_, '[', ']', values);
    return *this;
}

Line& Line::array(std::span<const std::uint8_t> bytes) {
    sep();
    buf_ += '[';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) buf_ += ", ";
        buf_ += std::to_string(bytes[i]);
    }
    buf_ += ']';
    return *this;
}

// Writes the coordinates as one flat list: the points (1,2) and (3,4) become [1, 2, 3, 4].
Line& Line::points(std::span<const Point> pts) {
    sep();
    buf_ += '[';
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i) buf_ += ", ";
        buf_ += std::to_string(pts[i].x);
        buf_ += ", ";
        buf_ += std::to_string(pts[i].y);
    }
    buf_ += ']';
    return *this;
}

Line& Line::record(std::initializer_list<long long> values) {
    sep();
    append_list(buf_, '{', '}', values);
    return *this;
}

static void append_ints(std::string& out, std::span<const int> values) {
    out += '{';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(values[i]);
    }
    out += '}';
}

Line& Line::record_of(std::span<const int> values) {
    sep();
    append_ints(buf_, values);
    return *this;
}

// Like the other ret functions, closes the argument list itself and sets closed_ so that the
// destructor adds no second ")". It must therefore come after all arguments.
Line& Line::ret_record_of(std::span<const int> values) {
    buf_ += ") -> ";
    closed_ = true;
    append_ints(buf_, values);
    return *this;
}

// Records only the size, as in <16 x 8>, and none of the pixels.
Line& Line::image(int w, int h) {
    sep();
    buf_ += '<';
    buf_ += std::to_string(w);
    buf_ += " x ";
    buf_ += std::to_string(h);
    buf_ += '>';
    return *this;
}

// Gives lines such as name(3, 4) -> 15.
Line& Line::ret(long long value) {
    buf_ += ") -> ";
    closed_ = true;
    buf_ += std::to_string(value);
    return *this;
}

Line& Line::ret(std::string_view text) {
    buf_ += ") -> ";
    closed_ = true;
    append_quoted(buf_, text);
    return *this;
}

Line& Line::ret_record(std::initializer_list<long long> values) {
    buf_ += ") -> ";
    closed_ = true;
    append_list(buf_, '{', '}', values);
    return *this;
}

}  // namespace graph::detail::trace
