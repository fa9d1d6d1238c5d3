// One page as its consumers see it (the devices, the last frame, the
// recording): a read-only view, and the one copy of its rows.
#pragma once

#include "rgb.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace graph::detail {

// A read-only view of one page and the colours it shows in. The pixels
// stay valid until the library gives its pages back (a mode starts again or
// ends), the colours for as long as the mode is open; a device that keeps a
// frame is handed a new one before either happens.
struct Frame {
    const std::uint8_t* pixels = nullptr;  // null: a page never drawn on, all 0
    int width = 0, height = 0;
    std::size_t stride = 0;                // bytes from one row to the next
    int colours = 0;                       // pixel values are below this
    int page = 0;                          // which page of the mode it is
    // The colour of each pixel value; for 32-bit frames the 16 classic
    // colours of the mode, which their pixels do not need.
    const RgbTable* rgb = nullptr;
    // 1: a byte a pixel, a value of `rgb`; 4: 32-bit pixels 0x00BBGGRR
    // (a true-colour mode), their own colour.
    int pixel_bytes = 1;
    // Counts the drawing calls that changed the page shown, for as long as
    // the mode is open; it moves on from the value a device presented when
    // the picture shown is no longer what the page holds. A device's own
    // thread may read it too.
    const std::atomic<std::uint64_t>* changes = nullptr;
    // The pixels are video memory, which a program writes without drawing
    // calls: a device that shows pictures between sync points looks at
    // them as they stand.
    bool live = false;
};

// The change count of a frame as it stands now (0 for a frame without one).
inline std::uint64_t changes_now(const Frame& f) {
    return f.changes ? f.changes->load(std::memory_order_acquire) : 0;
}

// Copies the rows of `f` into `dst`, f.width x f.height pixels of
// f.pixel_bytes one row after the other; a page never drawn on gives zeros.
inline void copy_rows(const Frame& f, std::uint8_t* dst) {
    const std::size_t w = static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.pixel_bytes),
                      h = static_cast<std::size_t>(f.height);
    if (!f.pixels)
        std::fill(dst, dst + w * h, std::uint8_t{0});
    else if (f.stride == w)
        std::memcpy(dst, f.pixels, w * h);
    else
        for (std::size_t y = 0; y < h; ++y) std::memcpy(dst + y * w, f.pixels + y * f.stride, w);
}

// The 8-bit picture of a frame, for the consumers that show or store
// colour tables (the terminal, the recording, the printer, the window):
// writes f.width x f.height pixel values into `dst` and their colours into
// `rgb`, and gives the number of colours used. A palette frame is its own
// rows and table. A 32-bit frame gets a table of its own: exact when it
// holds at most 256 colours, as most pictures drawn from the classic
// colours and a few of a program's own do; otherwise its pixels rounded
// to a 6 x 8 x 5 cube of levels.
int copy_indexed(const Frame& f, std::uint8_t* dst, RgbTable& rgb);

}  // namespace graph::detail
