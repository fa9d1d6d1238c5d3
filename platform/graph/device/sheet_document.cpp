#include "sheet_document.h"

#include "ending_signals.h"
#include "pdf_sheets.h"
#include "../graph.h"
#include "../reports.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace graph::detail {
namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string document_path(const std::string& folder) { return folder + "/sheets.pdf"; }

// A sheet just written, back from the page cache; empty when it cannot be
// read, which the document reports if it ever needs the copy.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string();
}

std::string write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? std::strerror(errno) : "nothing written";
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// The whole document under a temporary name, renamed over sheets.pdf; the
// temporary file is gone again before this returns.
std::string put_in_place(const std::string& folder, const std::string& bytes) {
    EndingSignalsHeld held;
    std::string tmp = folder + "/.sheets.pdf-XXXXXX.tmp";
    const int fd = ::mkstemps(tmp.data(), 4);
    if (fd < 0) return std::strerror(errno);
    ::fchmod(fd, 0644);  // a temporary file starts private; the document is for reading
    std::string why = write_all(fd, bytes);
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty() && ::rename(tmp.c_str(), document_path(folder).c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) ::unlink(tmp.c_str());
    return why;
}

}  // namespace

SheetDocument::SheetDocument() = default;
SheetDocument::~SheetDocument() = default;

int SheetDocument::add(const std::string& path, const Sheet& sheet) {
    int result = grOk;
    if (const std::string folder = folder_of(path); folder_ != folder) {
        result = write();
        sheets_.clear();
        pdf_.reset();
        unwritten_ = false;
        folder_ = folder;
    }
    if (!pdf_) {
        // A document once written takes no more pages: its successor starts
        // from the sheets it held (none before the run's first sheet).
        pdf_ = std::make_unique<PdfSheets>();
        for (const Printed& p : sheets_) pdf_->add_page_from_png(p.png, p.path, p.xdpi, p.ydpi);
    }
    pdf_->add_page(sheet);
    sheets_.push_back({path, read_file(path), sheet.xdpi, sheet.ydpi});
    unwritten_ = true;
    return result;
}

int SheetDocument::write() {
    if (!unwritten_ || !pdf_) return grOk;
    std::string bytes;
    std::string why = pdf_->finish(bytes);
    pdf_.reset();
    unwritten_ = false;
    if (why.empty()) why = put_in_place(folder_, bytes);
    if (why.empty()) return grOk;
    // After the signals are let through again, as for a sheet.
    report_lost(LostOutputKind::Document, "Printer: " + document_path(folder_) + " not written: " + why);
    return grIOerror;
}

}  // namespace graph::detail
