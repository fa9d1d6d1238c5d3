#include "sheet_document.h"

#include "ending_signals.h"
#include "pdf_sheets.h"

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

// Lives in the library's state: a run's document outlasts the graphics
// sessions whose sheets it holds.
class SheetDocument {
public:
    struct Printed {
        std::string path;
        std::string png;  // the file as printed
        int xdpi = 0, ydpi = 0;
    };
    std::string folder;
    std::vector<Printed> sheets;     // printed into `folder` in this run, in order
    std::unique_ptr<PdfSheets> pdf;  // while open, a page for each of `sheets`
    bool unwritten = false;          // sheets came since sheets.pdf was put in place
};

namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string document_path(const std::string& folder) { return folder + "/sheets.pdf"; }

SheetDocument& document() {
    std::shared_ptr<SheetDocument>& d = S().sheet_document;
    if (!d) d = std::make_shared<SheetDocument>();
    return *d;
}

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

void add_to_document(const std::string& path, const Sheet& sheet) {
    const std::string folder = folder_of(path);
    if (document().folder != folder) {
        write_document();
        document() = SheetDocument{};
        document().folder = folder;
    }
    SheetDocument& d = document();
    if (!d.pdf) {
        // A document once written takes no more pages: its successor starts
        // from the sheets it held (none before the run's first sheet).
        d.pdf = std::make_unique<PdfSheets>();
        for (const SheetDocument::Printed& p : d.sheets) d.pdf->add_page_from_png(p.png, p.path, p.xdpi, p.ydpi);
    }
    d.pdf->add_page(sheet);
    d.sheets.push_back({path, read_file(path), sheet.xdpi, sheet.ydpi});
    d.unwritten = true;
}

void write_document() {
    if (!S().sheet_document) return;
    SheetDocument& d = *S().sheet_document;
    if (!d.unwritten || !d.pdf) return;
    std::string bytes;
    std::string why = d.pdf->finish(bytes);
    d.pdf.reset();
    d.unwritten = false;
    if (why.empty()) why = put_in_place(d.folder, bytes);
    if (why.empty()) return;
    // After the signals are let through again, as for a sheet.
    fail(grIOerror);
    S().lost.document = true;
    report("Printer: " + document_path(d.folder) + " not written: " + why);
}

}  // namespace graph::detail
