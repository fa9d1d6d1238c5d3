// Looks at printed sheets the way a person checking them would: the PNG
// files with libpng, the run's sheets.pdf with poppler (pdfinfo, pdftocairo
// from poppler-utils).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sheet_check {

// An RGB image, 3 bytes a pixel, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    bool operator==(const Image&) const = default;
    // The pixel at (x, y) as 0xRRGGBB.
    std::uint32_t at(int x, int y) const;
};

// A PNG file as RGB; an empty image when it cannot be read.
Image read_png(const std::string& path);

// The pHYs chunk of a PNG file: dots per metre across and down, and whether
// the unit is the metre. False when the file has none.
struct Phys {
    unsigned x = 0, y = 0;
    bool metre = false;
};
bool read_phys(const std::string& path, Phys& phys);
// The dots per inch a pHYs figure stands for, rounded.
int dpi_of(unsigned dots_per_metre);

// The colour most pixels have, as 0xRRGGBB.
std::uint32_t commonest_colour(const Image& image);

// A page of a PDF in points (1/72 inch).
struct PageSize {
    double width = 0, height = 0;
};
// The pages of a PDF as `pdfinfo -f 1 -l N` lists them, N being the page
// count pdfinfo reads first. False, with pdfinfo's complaint in `why`, when
// it cannot read the file.
bool read_pages(const std::string& pdf, std::vector<PageSize>& pages, std::string& why);

// Page n (from 1) drawn by poppler at xdpi by ydpi dots per inch with no
// smoothing; an empty image when it cannot be drawn.
Image render_page(const std::string& pdf, int n, int xdpi, int ydpi);

// Pixels that differ; -1 when the sizes do.
long differing(const Image& a, const Image& b);

}  // namespace sheet_check
