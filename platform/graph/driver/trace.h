// The trace: one line per graphics operation the program calls, written when
// the operation returns. Entry points call it as
//
//     if (trace::on()) trace::Line("getpixel").arg(x).arg(y).ret(value);
//
// so a run without trace= pays one predictable branch per call.
#pragma once

#include "../graph.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace graph::detail::trace {

extern bool g_on;
inline bool on() { return g_on; }

// Starts tracing to a file, created or emptied now. A file that cannot be
// made, or that is `driver_file` (the driver in use, under any name), is
// left as it is and reported; returns false then. A line that cannot be
// written later is reported the same way and ends the trace.
bool start(const std::string& path, const std::string& driver_file = {});
// Stops tracing and closes the file.
void stop();
// The file being traced into; empty while the trace is off.
const std::string& file();

// Appends a quoted text with the trace's escapes.
void append_quoted(std::string& out, std::string_view text);

// Builds one line and writes it whole when it goes out of scope.
class Line {
public:
    explicit Line(std::string_view name);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    Line& arg(long long value);
    Line& arg(std::string_view text);           // quoted
    Line& arg(const char* text) { return arg(std::string_view(text)); }
    Line& arg(bool value) { return arg(static_cast<long long>(value ? 1 : 0)); }
    Line& arg(int value) { return arg(static_cast<long long>(value)); }
    Line& arg(unsigned value) { return arg(static_cast<long long>(value)); }
    Line& array(std::initializer_list<long long> values);  // [a, b, ...]
    Line& array(std::span<const std::uint8_t> bytes);
    Line& points(std::span<const Point> pts);   // [x, y, x, y, ...]
    Line& record(std::initializer_list<long long> values);  // {a, b, ...}
    Line& record_of(std::span<const int> values);  // {a, b, ...} of any length
    Line& image(int w, int h);                  // <W x H>

    Line& ret(long long value);
    Line& ret(int value) { return ret(static_cast<long long>(value)); }
    Line& ret(unsigned value) { return ret(static_cast<long long>(value)); }
    Line& ret(std::string_view text);
    Line& ret(const char* text) { return ret(std::string_view(text)); }
    Line& ret_record(std::initializer_list<long long> values);
    Line& ret_record_of(std::span<const int> values);

private:
    void sep();
    std::string buf_;
    bool first_arg_ = true;
    bool closed_ = false;
};

}  // namespace graph::detail::trace
