#include "sheet_file.h"

#include "png_sheet.h"
#include "../reports.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace graph::detail {
namespace {

// mkdir -p: every missing folder on the way.
bool make_dirs(const std::string& dir, std::string& why) {
    std::string part;
    std::size_t pos = 0;
    while (pos <= dir.size()) {
        std::size_t slash = dir.find('/', pos);
        if (slash == std::string::npos) slash = dir.size();
        part = dir.substr(0, slash);
        pos = slash + 1;
        if (part.empty() || part == "." || part == "..") continue;
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            why = "cannot make folder " + part + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = dir + " is not a folder";
        return false;
    }
    return true;
}

std::string sheet_path(const std::string& dir, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "sheet-%03d.png", n);
    return dir + "/" + name;
}

// Moves tmp to its final name unless that name is taken.
int place_no_replace(const std::string& tmp, const std::string& final_path) {
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, final_path.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without the no-replace rename still refuse to link over
    // an existing name.
    if (::link(tmp.c_str(), final_path.c_str()) != 0) return errno;
    ::unlink(tmp.c_str());
    return 0;
}

// Ctrl-C, the ending signals and a quit from outside wait while a temporary
// sheet exists: the first only marks the program to end at its next poll, but
// a second ends it on the spot, with no exit procedure to clean up after it.
// The printer runs on the program's thread alone, so holding them there is
// holding them for the process.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, sig);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

struct Outcome {
    std::string path;  // the sheet's, or the one that could not be printed
    std::string why;   // empty when printed
};

// Writes the sheet under a temporary name and renames it, so that it is
// whole or absent; the temporary file is gone again before this returns.
Outcome write_sheet(const std::string& dir, int n, const std::uint8_t* pixels, int width, int height, int colours,
                    const RgbTable& rgb) {
    EndingSignalsHeld held;
    std::string tmp = dir + "/.sheet-XXXXXX.tmp";
    const int fd = ::mkstemps(tmp.data(), 4);
    if (fd < 0) return {sheet_path(dir, n), std::strerror(errno)};
    ::fchmod(fd, 0644);  // a temporary file starts private; a sheet is for reading
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        Outcome failed{sheet_path(dir, n), std::strerror(errno)};
        ::close(fd);
        ::unlink(tmp.c_str());
        return failed;
    }
    static char buffer[1 << 16];
    std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
    std::string why = write_png_sheet(f, pixels, width, height, colours, rgb);
    if (std::fflush(f) != 0 && why.empty()) why = std::strerror(errno);
    if (std::fclose(f) != 0 && why.empty()) why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(tmp.c_str());
        return {sheet_path(dir, n), why};
    }
    // Another run may be printing into the same folder: take the next free
    // number rather than overwrite its sheet.
    for (int tries = 0; tries < 1000; ++tries, ++n) {
        const std::string path = sheet_path(dir, n);
        const int err = place_no_replace(tmp, path);
        if (err == 0) return {path, {}};
        if (err != EEXIST) {
            ::unlink(tmp.c_str());
            return {path, std::strerror(err)};
        }
    }
    ::unlink(tmp.c_str());
    return {sheet_path(dir, n), "no free sheet number"};
}

// After the signals are let through again: the program's message handler
// may take its time, or end the program.
std::string report_unprinted(const std::string& sheet, const std::string& why) {
    report_lost(LostOutputKind::Sheet, "Printer: sheet " + sheet + " not printed: " + why);
    return {};
}

}  // namespace

int highest_sheet_number(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int highest = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name.size() <= 10 || name.substr(0, 6) != "sheet-" || name.substr(name.size() - 4) != ".png") continue;
        const std::string_view digits = name.substr(6, name.size() - 10);
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
        highest = std::max(highest, std::stoi(std::string(digits)));
    }
    ::closedir(d);
    return highest;
}

std::string print_sheet(const std::string& dir_in, const std::uint8_t* pixels, int width, int height, int colours,
                        const RgbTable& rgb) {
    const std::string dir = dir_in.empty() ? "." : dir_in;
    const int n = highest_sheet_number(dir) + 1;
    std::string why;
    if (!make_dirs(dir, why)) return report_unprinted(sheet_path(dir, n), why);
    const Outcome done = write_sheet(dir, n, pixels, width, height, colours, rgb);
    if (!done.why.empty()) return report_unprinted(done.path, done.why);
    return done.path;
}

}  // namespace graph::detail
