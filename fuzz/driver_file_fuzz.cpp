// A whole driver file as someone else may have made it: the library's reader
// (marker, header text, description) and both programs' header text reader
// must take any bytes, and what they accept must hold what they promise.
#include "check_driver.h"
#include "driver/file.h"

#include "driverinfo.h"

#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The bytes as a file the programs' reader can open by name.
std::string AsFile(const std::uint8_t* data, std::size_t size, int& fd) {
    static int memfd = ::memfd_create("driver", 0);
    if (memfd < 0 || ::ftruncate(memfd, 0) != 0 || ::pwrite(memfd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    fd = memfd;
    return "/proc/self/fd/" + std::to_string(memfd);
}

void CheckHeaderReader(const driverinfo::Config& config, const std::string& file, std::string_view bytes) {
    std::string text;
    const int rc = driverinfo::ReadHeaderText(config, file, text);
    if (text.size() > config.header_capacity) std::abort();
    if (text.find('\x1A') != std::string::npos) std::abort();
    if (config.zero_ends_text && text.find('\0') != std::string::npos) std::abort();
    // What the reader keeps is the start of the bytes after the marker.
    const std::string_view after = bytes.size() > 4 ? bytes.substr(4) : std::string_view();
    if (after.substr(0, text.size()) != text) std::abort();
    const bool has_end = after.find('\x1A') != std::string_view::npos;
    if (config.end_of_file_is_error) {
        if (rc != (has_end ? 0 : 100)) std::abort();
    } else if (rc != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    graph::detail::DriverDesc desc;
    std::string why;
    const int rc = graph::detail::parse_driver_file(bytes, desc, &why);
    if (rc == 0) {
        fuzz::CheckDescription(desc);
        if (desc.header_text.find('\x1A') != std::string::npos) std::abort();
        if (desc.header_text != bytes.substr(4, desc.header_text.size())) std::abort();
    } else if (rc != graph::grInvalidDriver || why.empty()) {
        std::abort();
    }

    int fd = -1;
    const std::string file = AsFile(data, size, fd);
    CheckHeaderReader(driverinfo::kKaleido, file, bytes);
    CheckHeaderReader(driverinfo::kRostrum, file, bytes);
    return 0;
}
