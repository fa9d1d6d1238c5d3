// The last frame as a PNG file: the visual page, in the colours it shows,
// written whenever the device closes (closegraph, or a switch of mode), so
// the file holds the frame the program left on the screen.
#include "adapters.h"

#include "../device/png_sheet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace graph::detail {

// Written under a temporary name in the same folder, then renamed: the file
// is the whole frame or the one before it, never half of one.
std::string write_last_frame(const std::string& file, const Frame& frame) {
    std::vector<std::uint8_t> rows;
    const std::uint8_t* pixels = frame.pixels;
    const std::size_t w = static_cast<std::size_t>(frame.width), h = static_cast<std::size_t>(frame.height);
    if (!pixels || frame.stride != w) {
        rows.assign(w * h, 0);  // null: never drawn on
        if (pixels)
            for (std::size_t y = 0; y < h; ++y) std::memcpy(rows.data() + y * w, pixels + y * frame.stride, w);
        pixels = rows.data();
    }
    static const RgbTable kBlack{};
    const RgbTable& rgb = frame.rgb ? *frame.rgb : kBlack;

    std::string tmp = file + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return std::strerror(errno);
    ::fchmod(fd, 0644);  // as any new file would be; mkstemp's 0600 is for its own safety
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    }
    std::string why = write_png_sheet(out, pixels, frame.width, frame.height, frame.colours, rgb);
    if (std::fclose(out) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty() && std::rename(tmp.c_str(), file.c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) ::unlink(tmp.c_str());
    return why;
}

}  // namespace graph::detail
