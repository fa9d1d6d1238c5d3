#include "output_file.h"

#include "ending_signals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a FIFO, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    return "not a plain file";
}

// The umask without changing it, where the kernel tells (since 4.7); else
// the classic swap, which is safe here as the library draws on one thread.
mode_t current_umask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

}  // namespace

OutputTarget look_at_output(const std::string& path, std::string& why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return OutputTarget::Absent;
        why = std::strerror(errno);
        return OutputTarget::Unreadable;
    }
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
        why = errno == ENOENT ? "a link to nothing" : std::strerror(errno);
        return errno == ENOENT ? OutputTarget::DanglingLink : OutputTarget::Unreadable;
    }
    if (S_ISREG(st.st_mode)) return OutputTarget::PlainFile;
    why = kind_of(st.st_mode);
    return S_ISDIR(st.st_mode) ? OutputTarget::Folder : OutputTarget::Stream;
}

unsigned new_file_mode() { return 0666u & ~static_cast<unsigned>(current_umask()); }

bool same_output(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ea, eb;
    const auto pa = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
    const auto pb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    return !ea && !eb && pa == pb;
}

bool OutputFile::open(const std::string& path, std::string& why) {
    discard();
    if (path.empty() || path.back() == '/') {
        why = "not a file name";
        return false;
    }
    const OutputTarget target = look_at_output(path, why);
    if (target != OutputTarget::Absent && target != OutputTarget::PlainFile) return false;
    std::string real = path;
    struct stat st {};
    if (target == OutputTarget::PlainFile && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) {
            why = std::strerror(errno);
            return false;
        }
        real = resolved;
    }
    const bool replacing = target == OutputTarget::PlainFile && ::stat(real.c_str(), &st) == 0;
    const mode_t mode = replacing ? (st.st_mode & 07777) : static_cast<mode_t>(new_file_mode());

    const std::string folder = folder_of(real);
#ifndef __EMSCRIPTEN__
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
    // The page's file system refuses anonymous files as a folder it may not
    // write: a temporary name it is.
    int fd = -1;
    errno = EOPNOTSUPP;
#endif
    std::string temp;
    if (fd < 0 && no_anonymous_files(errno)) {
        temp = temp_stem(folder, real) + "XXXXXX.tmp";
        fd = ::mkstemps(temp.data(), 4);
    }
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // The owner first: a change of owner clears the set-id bits.
    // Where the run may not give the file away, it stays the run's own.
    if (replacing && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    }
    ::fchmod(fd, mode);  // exactly, past the umask and mkstemp's private 0600
    fd_ = fd;
    path_ = real;
    folder_ = folder;
    temp_ = temp;
    return true;
}

bool OutputFile::write(const void* data, std::size_t n, std::string& why) {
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
bool OutputFile::name_anonymous(std::string& why) {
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

bool OutputFile::flush_to_disk(std::string& why) {
    if (fd_ < 0) {
        why = "no file";
        return false;
    }
    if (::fsync(fd_) != 0 && errno != EINVAL) {  // EINVAL: a file system that keeps nothing to flush
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool OutputFile::place(std::string& why) {
    EndingSignalsHeld held;
    bool ok = flush_to_disk(why);
    // Looked at again: what was a file when the output began may not be now.
    if (ok) {
        const OutputTarget now = look_at_output(path_, why);
        ok = now == OutputTarget::Absent || now == OutputTarget::PlainFile;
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

int OutputFile::place_as_new(const std::string& name) {
    EndingSignalsHeld held;
    std::string why;
    if (!flush_to_disk(why)) {
        discard();
        return EIO;
    }
    const std::string target = folder_ + "/" + base_of(name);
    int err = 0;
    if (temp_.empty()) {
        // An anonymous file linked to its name: a link never replaces one.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        int rc = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW);
        if (rc != 0 && errno == ENOENT) rc = ::linkat(fd_, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH);
        err = rc == 0 ? 0 : errno;
#ifdef __EMSCRIPTEN__
    } else if (::access(target.c_str(), F_OK) == 0) {
        // The page's file system has neither hard links nor a no-replace
        // rename, and nothing else writes in it while the program runs: a
        // look, then a rename.
        err = EEXIST;
    } else if (::rename(temp_.c_str(), target.c_str()) == 0) {
        temp_.clear();
#else
    } else if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        temp_.clear();
    } else if (errno == EINVAL || errno == ENOSYS) {
        // File systems without the no-replace rename still refuse to link
        // over an existing name.
        if (::link(temp_.c_str(), target.c_str()) != 0) err = errno;
#endif
    } else {
        err = errno;
    }
    if (err == EEXIST) return err;
    if (err == 0) sync_folder(folder_);
    discard();
    return err;
}

void OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
    fd_ = -1;
    temp_.clear();
}

std::string OutputFile::write_stream(const std::function<std::string(std::FILE*)>& write) {
    const int copy = ::dup(fd_);
    std::FILE* out = copy >= 0 ? ::fdopen(copy, "wb") : nullptr;
    if (!out) {
        const std::string why = std::strerror(errno);
        if (copy >= 0) ::close(copy);
        return why;
    }
    static char buffer[1 << 16];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    std::string why = write(out);
    if (std::fflush(out) != 0 && why.empty()) why = std::strerror(errno);
    if (std::fclose(out) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

std::string write_whole_file(const std::string& path, const std::function<std::string(std::FILE*)>& write) {
    EndingSignalsHeld held;  // a file system without anonymous files shows a temporary name meanwhile
    OutputFile file;
    std::string why;
    if (!file.open(path, why)) return why;
    why = file.write_stream(write);
    if (why.empty()) file.place(why);
    return why;
}

}  // namespace graph::detail
