#include "pdf_sheets.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <bit>
#include <cstring>
#include <new>

namespace graph::detail {
namespace {

// cairo hands over the document piece by piece; an allocation that fails
// must not unwind through it.
cairo_status_t append(void* closure, const unsigned char* data, unsigned length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

struct SurfaceRef {
    cairo_surface_t* s;
    explicit SurfaceRef(cairo_surface_t* surface) : s(surface) {}
    ~SurfaceRef() { cairo_surface_destroy(s); }
    SurfaceRef(const SurfaceRef&) = delete;
    SurfaceRef& operator=(const SurfaceRef&) = delete;
};

void set_source(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0); }

// Two colours become the first one over the page and a one-bit stencil of
// the other: a small, quickly written page, which cairo keeps as it is.
cairo_surface_t* stencil_of_ones(const Sheet& sheet) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, sheet.width, sheet.height);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) return mask;
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < sheet.height; ++y) {
        // A1 packs 32 pixels into a native word, the first in the low bit
        // on a little-endian machine and in the high bit on a big-endian one.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* px = sheet.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width);
        int x = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Eight pixels a byte at once, pixel 0 lowest.
            auto* bytes = reinterpret_cast<unsigned char*>(row);
            for (; x + 8 <= sheet.width; x += 8) bytes[x >> 3] = low_bits_of_eight(px + x, false);
        }
        for (; x < sheet.width; ++x) {
            if ((px[x] & 1) == 0) continue;
            const unsigned bit = std::endian::native == std::endian::little ? (x & 31) : 31 - (x & 31);
            row[x >> 5] |= 1u << bit;
        }
    }
    cairo_surface_mark_dirty(mask);
    return mask;
}

cairo_surface_t* colour_image(const Sheet& sheet) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet.width, sheet.height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
    cairo_surface_flush(image);
    std::uint32_t lut[256];
    for (int v = 0; v < 256; ++v) {
        const Rgb& c = sheet.rgb[static_cast<std::size_t>(v)];
        lut[v] = static_cast<std::uint32_t>(c[0]) << 16 | static_cast<std::uint32_t>(c[1]) << 8 | c[2];
    }
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < sheet.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* px = sheet.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width);
        for (int x = 0; x < sheet.width; ++x) row[x] = lut[px[x]];
    }
    cairo_surface_mark_dirty(image);
    return image;
}

struct PngBytes {
    const std::string& bytes;
    std::size_t at;
};

cairo_status_t read_png_bytes(void* closure, unsigned char* data, unsigned length) {
    auto* in = static_cast<PngBytes*>(closure);
    if (in->bytes.size() - in->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, in->bytes.data() + in->at, length);
    in->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Every dot of the image drawn as the rectangle it is on paper, with hard
// edges (no smoothing between dots when a viewer scales the page).
cairo_pattern_t* sharp(cairo_surface_t* image) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    return p;
}

}  // namespace

struct PdfSheets::Cairo {
    std::string bytes;
    std::string error;
    cairo_surface_t* pdf = nullptr;
    PageSize size{0, 0};  // of the page under way

    ~Cairo() {
        if (pdf) cairo_surface_destroy(pdf);
    }

    // The first failure stands; the rest follow from it.
    void check(cairo_status_t status, const std::string& what = {}) {
        if (status == CAIRO_STATUS_SUCCESS || !error.empty()) return;
        error = (what.empty() ? std::string() : what + ": ") + cairo_status_to_string(status);
    }

    // A page of the given size, scaled so that one unit is one dot.
    cairo_t* begin_page(int width, int height, int xdpi, int ydpi) {
        const PageSize want = page_size(width, height, xdpi, ydpi);
        if (!pdf) {
            pdf = cairo_pdf_surface_create_for_stream(append, &bytes, want.width, want.height);
            cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, "Printed sheets");
        } else if (want.width != size.width || want.height != size.height) {
            // Only when the size changes: cairo 1.16 clips the first page
            // after a new size to whole points, so a page that is not a
            // whole number of points loses up to a point at its right and
            // bottom edges then. Pages of the size of the one before are
            // whole, and the sheets of one mode are all of one size.
            cairo_pdf_surface_set_size(pdf, want.width, want.height);
        }
        size = want;
        cairo_t* cr = cairo_create(pdf);
        cairo_scale(cr, 72.0 / (xdpi > 0 ? xdpi : 72), 72.0 / (ydpi > 0 ? ydpi : 72));
        return cr;
    }

    void end_page(cairo_t* cr) {
        cairo_show_page(cr);
        check(cairo_status(cr));
        cairo_destroy(cr);
        check(cairo_surface_status(pdf));
    }
};

PdfSheets::PdfSheets() : cairo_(std::make_unique<Cairo>()) {}
PdfSheets::~PdfSheets() = default;

void PdfSheets::add_page(const Sheet& sheet) {
    const bool two = sheet.colours == 2;
    SurfaceRef image(two ? stencil_of_ones(sheet) : colour_image(sheet));
    cairo_->check(cairo_surface_status(image.s));
    cairo_t* cr = cairo_->begin_page(sheet.width, sheet.height, sheet.xdpi, sheet.ydpi);
    cairo_pattern_t* pattern = sharp(image.s);
    if (two) {
        set_source(cr, sheet.rgb[0]);
        cairo_paint(cr);
        set_source(cr, sheet.rgb[1]);
        cairo_mask(cr, pattern);
    } else {
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(pattern);
    cairo_->end_page(cr);
    ++pages_;
}

void PdfSheets::add_page_from_png(const std::string& png, const std::string& name, int xdpi, int ydpi) {
    PngBytes in{png, 0};
    SurfaceRef image(cairo_image_surface_create_from_png_stream(read_png_bytes, &in));
    cairo_->check(cairo_surface_status(image.s), "sheet " + name);
    const int width = cairo_image_surface_get_width(image.s), height = cairo_image_surface_get_height(image.s);
    cairo_t* cr = cairo_->begin_page(width > 0 ? width : 1, height > 0 ? height : 1, xdpi, ydpi);
    cairo_pattern_t* pattern = sharp(image.s);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_->end_page(cr);
    ++pages_;
}

std::string PdfSheets::finish(std::string& bytes) {
    if (!cairo_->pdf) return "no sheet to put in it";
    cairo_surface_finish(cairo_->pdf);
    cairo_->check(cairo_surface_status(cairo_->pdf));
    if (!cairo_->error.empty()) return cairo_->error;
    bytes = std::move(cairo_->bytes);
    return {};
}

}  // namespace graph::detail
