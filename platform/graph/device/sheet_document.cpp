#include "sheet_document.h"

#include "../output/ending_signals.h"
#include "../output/output_file.h"
#include "pdf_sheets.h"
#include "../graph.h"
#include "../output/reports.h"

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

// The whole document replaces sheets.pdf, or sheets.pdf stays as it was.
std::string put_in_place(const std::string& folder, const std::string& bytes) {
    EndingSignalsHeld held;  // where the folder takes no anonymous file, a temporary name shows meanwhile
    OutputFile file;
    std::string why;
    if (file.open(document_path(folder), why) && file.write(bytes.data(), bytes.size(), why)) file.place(why);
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
