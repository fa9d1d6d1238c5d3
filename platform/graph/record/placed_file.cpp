#include "placed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace graph::detail {
namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string base_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Hidden beside the final name, so a listing of the folder does not show it
// and a person who sees it knows what it was for.
std::string temp_stem(const std::string& folder, const std::string& path) {
    return folder + "/." + base_of(path) + "-";
}

// File systems without anonymous files answer O_TMPFILE with one of these.
bool no_anonymous_files(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // the rename reaches the disk too; nothing to do if it cannot
    ::close(fd);
}

}  // namespace

bool PlacedFile::open(const std::string& path, std::string& why) {
    discard();
    if (path.empty() || path.back() == '/') {
        why = "not a file name";
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A rename would replace a link, a folder or a device itself.
        why = "not a plain file";
        return false;
    }
    const std::string folder = folder_of(path);
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    std::string temp;
    if (fd < 0 && no_anonymous_files(errno)) {
        temp = temp_stem(folder, path) + "XXXXXX.tmp";
        fd = ::mkstemps(temp.data(), 4);
    }
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);  // a temporary file starts private; the recording is for showing, as sheets are
    fd_ = fd;
    path_ = path;
    folder_ = folder;
    temp_ = temp;
    return true;
}

bool PlacedFile::write(const void* data, std::size_t n, std::string& why) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t done = ::write(fd_, p, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            why = done < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        p += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

// Gives the anonymous file a temporary name beside the final one; a name
// cannot be linked over an existing one, and rename() can.
bool PlacedFile::name_anonymous(std::string& why) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%ld-%d.tmp", static_cast<long>(::getpid()), attempt);
        const std::string temp = temp_stem(folder_, path_) + suffix;
        int rc = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc the descriptor itself can be linked (privileged).
        if (rc != 0 && errno == ENOENT) rc = ::linkat(fd_, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH);
        if (rc == 0) {
            temp_ = temp;
            return true;
        }
        if (errno != EEXIST) break;
    }
    why = std::strerror(errno);
    return false;
}

bool PlacedFile::place(std::string& why) {
    if (fd_ < 0) {
        why = "no file";
        return false;
    }
    bool ok = true;
    if (::fsync(fd_) != 0 && errno != EINVAL) {  // EINVAL: a file system that keeps nothing to flush
        why = std::strerror(errno);
        ok = false;
    }
    if (ok && temp_.empty()) ok = name_anonymous(why);
    if (ok && ::rename(temp_.c_str(), path_.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (ok) {
        temp_.clear();
        sync_folder(folder_);
    }
    discard();
    return ok;
}

void PlacedFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
    fd_ = -1;
    temp_.clear();
}

}  // namespace graph::detail
