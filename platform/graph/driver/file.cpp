/*
 * Loads a driver file and splits it into its header text and its description. load_driver_file
 * reads the bytes and passes them to parse_driver_file, which checks the marker, looks for the end
 * byte and leaves the rest to parse_description. A failure at any step returns an error code and
 * leaves the caller's DriverDesc as it was.
 */
#include "file.h"

#include "description.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace graph::detail {
namespace {

constexpr unsigned char kEndOfHeader = 0x1A;

}  // namespace

std::string driver_file_name(std::string_view path, std::string_view name) {
    std::string file(path);
    if (!file.empty() && file.back() != '/') file += '/';
    file.append(name);
    file += ".BGI";
    return file;
}

int parse_driver_file(std::string_view bytes, DriverDesc& out, std::string* why) {
    // Written as single characters because in a string literal the B would be read as a further
    // hex digit of \x7F.
    static constexpr char kMarker[] = {'\x7F', 'B', 'G', 'I'};
    if (bytes.size() < 4 || !std::equal(kMarker, kMarker + 4, bytes.begin())) {
        if (why) *why = "no driver file marker (0x7F \"BGI\")";
        return grInvalidDriver;
    }
    // The search starts after the marker, so an end byte at index 4 gives an empty header text.
    const std::size_t end = bytes.find(static_cast<char>(kEndOfHeader), 4);
    if (end == std::string_view::npos) {
        if (why) *why = "the header text has no end byte 0x1A";
        return grInvalidDriver;
    }
    DriverDesc desc;
    if (int rc = parse_description(bytes.substr(end + 1), desc, why); rc != 0) return rc;
    desc.header_text = std::string(bytes.substr(4, end - 4));
    out = std::move(desc);
    return 0;
}

int load_driver_file(const std::string& file, DriverDesc& out, std::string* why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = "cannot open " + file;
        return grFileNotFound;
    }
    std::string bytes;
    char buf[65536];
    int rc = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { rc = grFileNotFound; break; }
        if (n == 0) break;
        // Checked before appending, so bytes never grows past the limit; a file of exactly
        // kMaxDriverFile bytes is still accepted.
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxDriverFile) { rc = grNoLoadMem; break; }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (rc != 0) {
        if (why) *why = rc == grNoLoadMem ? file + " is too large for a driver file" : "cannot read " + file;
        return rc;
    }
    return parse_driver_file(bytes, out, why);
}

}  // namespace graph::detail
