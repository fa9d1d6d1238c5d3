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

// How far the page shown has changed, for as long as the mode is open.
// A drawing call raises `drawn`, a store and no more (an increment of a
// count is a load and a store that the next call waits for, which cost a
// putpixel a sixth of its time); the program's thread folds the flag into
// `count` whenever it asks (changes_now), so the count moves on by one for
// any number of calls in between. A device's own thread only reads
// (changes_seen). Folding is bookkeeping, not a change of the page: the
// members may change through a read-only view.
struct ChangeCount {
    mutable std::atomic<std::uint64_t> count{0};
    mutable std::atomic<bool> drawn{false};
};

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
    // How far the page shown has changed: changes_now moves on from the
    // value a device presented when the picture shown is no longer what the
    // page holds; a device's own thread reads it with changes_seen.
    const ChangeCount* changes = nullptr;
    // The pixels are video memory, which a program writes without drawing
    // calls: a device that shows pictures between sync points looks at
    // them as they stand.
    bool live = false;
};

// The change count of a frame as it stands now (0 for a frame without one),
// the drawing since the last look folded in. The program's thread only.
inline std::uint64_t changes_now(const Frame& f) {
    if (!f.changes) return 0;
    const ChangeCount& c = *f.changes;
    if (c.drawn.load(std::memory_order_relaxed)) {
        c.count.store(c.count.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        c.drawn.store(false, std::memory_order_release);
    }
    return c.count.load(std::memory_order_relaxed);
}

// The same from any thread, without folding: the count, and one more while
// drawing waits to be folded in. The flag is read first, so a fold seen
// done is seen with its count.
inline std::uint64_t changes_seen(const ChangeCount* c) {
    if (!c) return 0;
    const bool drawn = c->drawn.load(std::memory_order_acquire);
    return c->count.load(std::memory_order_acquire) + (drawn ? 1 : 0);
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
