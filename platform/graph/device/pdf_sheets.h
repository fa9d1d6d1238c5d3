// Sheets as the pages of one PDF document, drawn with cairo into memory.
#pragma once

#include "sheet.h"

#include <memory>
#include <string>

namespace graph::detail {

// A PDF document under way: cairo writes each page as it is added, so the
// cost of a page is paid once, when it is added.
class PdfSheets {
public:
    PdfSheets();
    ~PdfSheets();
    PdfSheets(const PdfSheets&) = delete;
    PdfSheets& operator=(const PdfSheets&) = delete;

    // Adds a page of the sheet's real size, its dots 1/xdpi inch wide and
    // 1/ydpi inch high (1/72 inch each way when not known), drawn sharp.
    void add_page(const Sheet& sheet);
    // The same for a sheet printed before, from the bytes of its PNG file;
    // `name` says which sheet it is when it cannot be read.
    void add_page_from_png(const std::string& png, const std::string& name, int xdpi, int ydpi);

    int pages() const { return pages_; }
    // Ends the document. Returns an empty text and the whole document in
    // `bytes`, or what went wrong (the first failure of any page).
    std::string finish(std::string& bytes);

private:
    struct Cairo;
    std::unique_ptr<Cairo> cairo_;
    int pages_ = 0;
};

// The size of a sheet's page in PDF points (1/72 inch); an unknown
// resolution counts as 72 dots an inch.
struct PageSize {
    double width, height;
};
inline PageSize page_size(int width, int height, int xdpi, int ydpi) {
    return {width * 72.0 / (xdpi > 0 ? xdpi : 72), height * 72.0 / (ydpi > 0 ? ydpi : 72)};
}

}  // namespace graph::detail
