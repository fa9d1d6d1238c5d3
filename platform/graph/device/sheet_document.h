// The document of a run: sheets.pdf beside the PNG sheets, one page for
// every sheet this run printed into that folder, in print order, each at its
// real size.
#pragma once

#include "sheet.h"

#include <string>

namespace graph::detail {

// The sheet just printed as the PNG file `path` goes into the run's
// document. The document stays in memory until write_document. The PNG file
// is kept in memory too: once written, the document cannot take more pages,
// and the next session's document starts again from these copies (not from
// the files, which may have gone or been replaced meanwhile). A sheet
// printed into another folder starts a document there.
void add_to_document(const std::string& path, const Sheet& sheet);

// Puts the document in place as sheets.pdf when sheets were added since it
// was last written: under a temporary name, then renamed over the previous
// sheets.pdf, with the ending signals held meanwhile, so the folder holds the
// previous document or the new one, whole, and never a temporary file. A
// document that cannot be written sets -12, is reported as a sheet is,
// counts as lost output and leaves the previous sheets.pdf as it was.
void write_document();

}  // namespace graph::detail
