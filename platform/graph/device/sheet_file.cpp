#include "sheet_file.h"

#include "../output/ending_signals.h"
#include "../output/output_file.h"
#include "png_sheet.h"
#include "../output/reports.h"

#include <dirent.h>
#include <fcntl.h>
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

struct Outcome {
    std::string path;  // the sheet's, or the one that could not be printed
    std::string why;   // empty when printed
};

// Writes the sheet in the folder and gives it the first free number from
// `n` on, so that it is whole or absent and never replaces a sheet.
Outcome write_sheet(const std::string& dir, int n, const Sheet& sheet) {
    EndingSignalsHeld held;  // where the folder takes no anonymous file, a temporary name shows meanwhile
    OutputFile file;
    std::string why;
    if (!file.open(sheet_path(dir, n), why)) return {sheet_path(dir, n), why};
    why = file.write_stream([&](std::FILE* f) { return write_png_sheet(f, sheet); });
    if (!why.empty()) return {sheet_path(dir, n), why};
    // Another run may be printing into the same folder: take the next free
    // number rather than overwrite its sheet.
    for (int tries = 0; tries < 1000; ++tries, ++n) {
        const std::string path = sheet_path(dir, n);
        const int err = file.place_as_new(path);
        if (err == 0) return {path, {}};
        if (err != EEXIST) return {path, std::strerror(err)};
    }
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

std::string print_sheet(const std::string& dir_in, const Sheet& sheet) {
    const std::string dir = dir_in.empty() ? "." : dir_in;
    const int n = highest_sheet_number(dir) + 1;
    std::string why;
    if (!make_dirs(dir, why)) return report_unprinted(sheet_path(dir, n), why);
    const Outcome done = write_sheet(dir, n, sheet);
    if (!done.why.empty()) return report_unprinted(done.path, done.why);
    return done.path;
}

}  // namespace graph::detail
