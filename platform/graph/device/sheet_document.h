// The document of a run: sheets.pdf beside the PNG sheets, one page for
// every sheet this run printed into that folder, in print order, each at its
// real size.
#pragma once

#include "sheet.h"

#include <memory>
#include <string>
#include <vector>

namespace graph::detail {

class PdfSheets;

// It belongs to the run, not to a printer: a new mode brings a new printer
// device, and the document outlasts the graphics sessions whose sheets it
// holds. The context keeps it and hands it to the printer when it opens.
class SheetDocument {
public:
    SheetDocument();
    ~SheetDocument();
    SheetDocument(const SheetDocument&) = delete;
    SheetDocument& operator=(const SheetDocument&) = delete;

    // The sheet just printed as the PNG file `path` goes into the document,
    // which stays in memory until write. The PNG file is kept in memory
    // too: once written, the document cannot take more pages, and the next
    // session's document starts again from these copies (not from the
    // files, which may have gone or been replaced meanwhile). A sheet
    // printed into another folder starts a document there, after writing
    // the one before. Returns 0, or -12 when that one could not be written.
    int add(const std::string& path, const Sheet& sheet);

    // Puts the document in place as sheets.pdf when sheets were added since
    // it was last written: under a temporary name, then renamed over the
    // previous sheets.pdf, with the ending signals held meanwhile, so the
    // folder holds the previous document or the new one, whole, and never a
    // temporary file. A document that cannot be written is reported as a
    // sheet is, counts as lost output, leaves the previous sheets.pdf as it
    // was and returns -12; otherwise 0.
    int write();

private:
    struct Printed {
        std::string path;
        std::string png;  // the file as printed
        int xdpi = 0, ydpi = 0;
    };
    std::string folder_;
    std::vector<Printed> sheets_;     // printed into `folder_` in this run, in order
    std::unique_ptr<PdfSheets> pdf_;  // while open, a page for each of `sheets_`
    bool unwritten_ = false;          // sheets came since sheets.pdf was put in place
};

}  // namespace graph::detail
