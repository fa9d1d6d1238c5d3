// Driver files as DOS gave them: raw bytes, read only, and every failure as
// a run-time error number rather than an errno.
#include "dos.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dos {
namespace {

// A missing file and a missing directory on its way are different errors,
// which Linux reports alike.
int missing(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return rtFileNotFound;
    struct stat st {};
    std::string dir = path.substr(0, slash);
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? rtFileNotFound : rtPathNotFound;
}

int open_error(int err, const std::string& path) {
    switch (err) {
    case ENOENT: return missing(path);
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return rtPathNotFound;
    case ENOMEM: return rtHeapOverflow;
    case EIO: return rtDiskRead;
    default: return rtAccessDenied;  // EACCES, EPERM, EISDIR, EMFILE, ...
    }
}

int io_error(int err) {
    switch (err) {
    case EBADF: return rtFileNotOpen;
    case EISDIR: case EACCES: case EPERM: return rtAccessDenied;
    case ENOMEM: return rtHeapOverflow;
    default: return rtDiskRead;
    }
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }


}  // namespace

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower_ascii(x) == lower_ascii(y); });
}

std::string find_file(const std::string& path) {
    if (file_exists(path)) return path;
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(folder.size());
    if (name.empty()) return {};
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return {};
    // Several names may differ only in case; byte order makes the choice
    // independent of the order the folder happens to list them in.
    std::vector<std::string> matches;
    while (const dirent* e = ::readdir(d))
        if (same_ignoring_case(e->d_name, name)) matches.emplace_back(e->d_name);
    ::closedir(d);
    std::sort(matches.begin(), matches.end());
    for (const std::string& m : matches)
        if (file_exists(folder + m)) return folder + m;
    return {};
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int open_read(const std::string& path, File& file) {
    file.fd = -1;
    file.ahead_len = file.ahead_pos = 0;
    if (path.empty()) return rtFileNotFound;
    // Without O_NONBLOCK a FIFO under the name would hold the open until
    // some writer came; only plain files are driver files.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return open_error(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // DOS cannot open a directory
        ::close(fd);
        return rtAccessDenied;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.fd = fd;
    return 0;
}

int seek(File& file, long position) {
    if (file.fd < 0) return rtFileNotOpen;
    if (position < 0) return rtDiskRead;
    file.ahead_len = file.ahead_pos = 0;
    if (::lseek(file.fd, position, SEEK_SET) < 0) return io_error(errno);
    return 0;
}

int read_byte(File& file, std::uint8_t& byte) {
    if (file.fd < 0) return rtFileNotOpen;
    if (file.ahead_pos >= file.ahead_len) {
        ssize_t n;
        do n = ::read(file.fd, file.ahead, sizeof file.ahead);
        while (n < 0 && errno == EINTR);
        if (n < 0) return io_error(errno);
        if (n == 0) return rtDiskRead;  // read past the end
        file.ahead_len = static_cast<int>(n);
        file.ahead_pos = 0;
    }
    byte = file.ahead[file.ahead_pos++];
    return 0;
}

int read_block(File& file, std::uint8_t* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (file.fd < 0) return rtFileNotOpen;
    if (size == 0) return 0;
    if (file.ahead_pos < file.ahead_len) {
        got = std::min(size, static_cast<std::size_t>(file.ahead_len - file.ahead_pos));
        std::copy_n(file.ahead + file.ahead_pos, got, buffer);
        file.ahead_pos += static_cast<int>(got);
        return 0;
    }
    ssize_t n;
    do n = ::read(file.fd, buffer, size);
    while (n < 0 && errno == EINTR);
    if (n < 0) return io_error(errno);
    got = static_cast<std::size_t>(n);
    return 0;
}

int close(File& file) {
    if (file.fd < 0) return rtFileNotOpen;
    int rc = ::close(file.fd);
    file.fd = -1;
    file.ahead_len = file.ahead_pos = 0;
    return rc == 0 || errno == EINTR ? 0 : io_error(errno);
}

}  // namespace dos
