// sheets.pdf in the browser build, which has no cairo: each sheet one page
// holding one image of its colours, deflated with zlib. The document is
// written whole at the end, as the native one is.
#include "../pdf_sheets.h"

#include "../image_codecs.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace graph::detail {

// The pages so far, each its image deflated, and the first failure.
struct PdfSheets::Cairo {
    struct Page {
        int width, height;
        PageSize size;
        // A complete zlib stream, which is what /FlateDecode expects, so finish() copies it into
        // the file unchanged.
        std::string deflated;
    };
    std::vector<Page> pages;
    std::string error;

    void add(int width, int height, const std::vector<std::uint8_t>& rgb, int xdpi, int ydpi) {
        // compressBound gives the worst-case size, so the output cannot run out of room. compress2
        // takes n as the capacity and overwrites it with the length used, hence the resize below.
        uLongf n = compressBound(static_cast<uLong>(rgb.size()));
        std::string out(n, '\0');
        if (compress2(reinterpret_cast<Bytef*>(out.data()), &n, rgb.data(), static_cast<uLong>(rgb.size()), 6) != Z_OK) {
            // The first failure is kept and later ones do not replace it; finish() then gives back
            // this text instead of a document.
            if (error.empty()) error = "a page could not be compressed";
            return;
        }
        out.resize(n);
        pages.push_back({width, height, page_size(width, height, xdpi, ydpi), std::move(out)});
    }
};

PdfSheets::PdfSheets() : cairo_(std::make_unique<Cairo>()) {}
PdfSheets::~PdfSheets() = default;

void PdfSheets::add_page(const Sheet& sheet) {
    // The casts come before the multiplication so that the pixel count is worked out in size_t,
    // not int.
    const std::vector<std::uint8_t> rgb =
        rgb_bytes(sheet.pixels, static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), sheet.rgb);
    cairo_->add(sheet.width, sheet.height, rgb, sheet.xdpi, sheet.ydpi);
    ++pages_;
}

void PdfSheets::add_page_from_png(const std::string& png, const std::string& name, int xdpi, int ydpi) {
    Picture pic;
    if (decode_png(std::vector<std::uint8_t>(png.begin(), png.end()), pic) != 0) {
        if (cairo_->error.empty()) cairo_->error = name + " cannot be read";
        return;
    }
    cairo_->add(pic.w, pic.h, pic.rgb, xdpi, ydpi);
    ++pages_;
}

std::string PdfSheets::finish(std::string& bytes) {
    // After a failure `bytes` is left untouched and the message is returned; an empty string means
    // success.
    if (!cairo_->error.empty()) return cairo_->error;
    // Objects: 1 catalog, 2 page tree, then per page: page, contents, image.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    // The offset is noted before the object is appended, and the number is the count of offsets so
    // far. Numbers thus follow call order, and the references worked out by hand below hold only
    // while that order stays.
    const auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Fixed notation, because PDF numbers may not have an exponent.
    const auto number = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4f", v);
        return std::string(buf);
    };
    const std::vector<Cairo::Page>& pages = cairo_->pages;
    std::string kids;
    // Three objects per page after the first two: page 0 has 3, 4 and 5, page 1 has 6, 7 and 8.
    // Kids names the first of each three.
    for (std::size_t i = 0; i < pages.size(); ++i) kids += std::to_string(3 + 3 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [" + kids + "] >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Cairo::Page& p = pages[i];
        const std::string w = number(p.size.width), h = number(p.size.height);
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h + "] /Contents " +
               std::to_string(4 + 3 * i) + " 0 R /Resources << /XObject << /Im0 " + std::to_string(5 + 3 * i) +
               " 0 R >> >> >>");
        // An image fills the unit square in PDF, so the matrix scales it by w and h to cover the
        // whole MediaBox.
        const std::string draw = "q " + w + " 0 0 " + h + " 0 0 cm /Im0 Do Q";
        // Length counts the drawing commands alone, without the line break before endstream.
        object("<< /Length " + std::to_string(draw.size()) + " >>\nstream\n" + draw + "\nendstream");
        // Drawn sharp: every dot a square of its colour.
        object("<< /Type /XObject /Subtype /Image /Width " + std::to_string(p.width) + " /Height " +
               std::to_string(p.height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate false" +
               " /Filter /FlateDecode /Length " + std::to_string(p.deflated.size()) + " >>\nstream\n" + p.deflated +
               "\nendstream");
    }
    // Taken before the table is appended, since startxref must point at the word xref itself.
    const std::size_t xref = pdf.size();
    // One entry more than there are objects, for the free entry 0: two pages make 8 objects and a
    // count of 9.
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t off : offsets) {
        char line[24];
        // Each entry must be exactly 20 bytes, so the space before the line break is needed: 10 +
        // 1 + 5 + 1 + 1 + 2.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info << /Title (Printed sheets) >> >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    bytes = std::move(pdf);
    return {};
}

}  // namespace graph::detail
