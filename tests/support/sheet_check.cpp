/*
 * Reads sheets back as pixels and page sizes, so that tests can compare them. PNG files are
 * decoded through libpng, except for the resolution chunk, which is found by walking the file's
 * bytes. PDFs go through poppler's command line tools: their text output is parsed for page sizes,
 * and a page is drawn to a temporary PNG that takes the same path as any other. Failures come back
 * as an empty image or false, so callers check the result before using pixels.
 */
#include "sheet_check.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sheet_check {
namespace {

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command; its standard output and error, and whether it
// ended with 0.
bool run(const std::string& command, std::string& output) {
    output.clear();
    std::FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return false;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    // pclose gives the wait status, so a non-zero exit, a death by signal and a failed wait all
    // count as failure.
    return ::pclose(p) == 0;
}

// Big-endian, as PNG stores its numbers. The casts through unsigned char keep bytes from 0x80 up
// from being sign-extended. The caller makes sure that four bytes exist at `at`.
unsigned be32(const std::string& b, std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<unsigned>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<unsigned>(static_cast<unsigned char>(b[at + 3]));
}

}  // namespace

std::uint32_t Image::at(int x, int y) const {
    // Three bytes a pixel, row by row: in an image 10 wide, (2, 1) starts at (10 + 2) * 3 = 36.
    // There is no range check, so x and y must lie inside the image.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return static_cast<std::uint32_t>(rgb[i]) << 16 | static_cast<std::uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
}

Image read_png(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    Image img;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return img;
    // The format has to be set between the two libpng calls: PNG_IMAGE_SIZE works out the buffer
    // from it, and the second call converts to it.
    png.format = PNG_FORMAT_RGB;
    img.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, img.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return {};
    }
    img.width = static_cast<int>(png.width);
    img.height = static_cast<int>(png.height);
    return img;
}

bool read_phys(const std::string& path, Phys& phys) {
    std::ifstream in(path, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Chunks start after the 8-byte signature. Each has a 4-byte length, a 4-byte type, the data
    // and a 4-byte checksum, so 12 bytes besides the data; a 9-byte pHYs chunk takes 21. An
    // unreadable file leaves `b` empty and the loop never runs.
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const unsigned length = be32(b, at);
        const std::string type = b.substr(at + 4, 4);
        if (type == "pHYs" && length == 9 && at + 17 <= b.size()) {
            phys = {be32(b, at + 8), be32(b, at + 12), b[at + 16] == 1};
            return true;
        }
        if (type == "IDAT" || type == "IEND") return false;  // pHYs comes before the image data
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

// For example 11811 dots per metre give 299.9994, and adding 0.5 before the cut makes that 300.
int dpi_of(unsigned dots_per_metre) { return static_cast<int>(dots_per_metre * 0.0254 + 0.5); }

std::uint32_t commonest_colour(const Image& image) {
    // Sheets hold a few colours in long runs: a short list, the last one
    // found first.
    std::vector<std::pair<std::uint32_t, long>> count;
    std::size_t last = 0;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        const std::uint32_t c = static_cast<std::uint32_t>(image.rgb[i]) << 16 |
                                static_cast<std::uint32_t>(image.rgb[i + 1]) << 8 | image.rgb[i + 2];
        // `last` stays on the colour of the previous pixel, so the list is searched only where the
        // colour changes.
        if (last >= count.size() || count[last].first != c) {
            last = 0;
            while (last < count.size() && count[last].first != c) ++last;
            if (last == count.size()) count.emplace_back(c, 0);
        }
        ++count[last].second;
    }
    std::uint32_t best = 0;
    long most = -1;
    for (const auto& [colour, n] : count)
        if (n > most) most = n, best = colour;
    return best;
}

bool read_pages(const std::string& pdf, std::vector<PageSize>& pages, std::string& why) {
    pages.clear();
    std::string out;
    if (!run("pdfinfo " + quoted(pdf), out)) {
        why = out;
        return false;
    }
    // The leading newline ties the match to the start of a line; the 7 below is the length of this
    // search text, and atoi skips the padding after it.
    const std::size_t at = out.find("\nPages:");
    if (at == std::string::npos) {
        why = "no page count in: " + out;
        return false;
    }
    const int count = std::atoi(out.c_str() + at + 7);
    if (!run("pdfinfo -f 1 -l " + std::to_string(count) + " " + quoted(pdf), out)) {
        why = out;
        return false;
    }
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        int n = 0;
        PageSize size;
        // A space in the format matches any run of blanks, and lines that do not yield all three
        // numbers are passed over.
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf pts", &n, &size.width, &size.height) == 3)
            pages.push_back(size);
    }
    if (static_cast<int>(pages.size()) != count) {
        why = "pdfinfo counts " + std::to_string(count) + " pages and lists " + std::to_string(pages.size());
        return false;
    }
    return true;
}

Image render_page(const std::string& pdf, int n, int xdpi, int ydpi) {
    char base[] = "/tmp/sheet-check-XXXXXX";
    // mkstemp reserves a unique name. With -singlefile pdftocairo adds ".png" to it without a page
    // number, so there are two files to remove at the end, whether or not the drawing worked.
    const int fd = ::mkstemp(base);
    if (fd < 0) return {};
    ::close(fd);
    std::string out;
    const bool ok = run("pdftocairo -png -singlefile -antialias none -f " + std::to_string(n) + " -l " +
                            std::to_string(n) + " -rx " + std::to_string(xdpi) + " -ry " + std::to_string(ydpi) +
                            " " + quoted(pdf) + " " + quoted(base),
                        out);
    Image img = ok ? read_png(std::string(base) + ".png") : Image{};
    std::remove((std::string(base) + ".png").c_str());
    std::remove(base);
    return img;
}

long differing(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    // Equal sizes are settled by now, so the same coordinates are valid in both images; identical
    // ones skip the pixel loop.
    if (a.rgb == b.rgb) return 0;
    long n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

}  // namespace sheet_check
