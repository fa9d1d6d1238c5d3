// The pages of the open mode: one byte per pixel (palette modes) or four
// (true-colour modes, 0x00BBGGRR), rows of `width` pixels.
// Page memory is taken when a page is first drawn on or shown to be drawn
// on, so a mode with 256 large pages costs only the pages it uses.
#pragma once

#include "../frame.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graph::detail {

// The machine's video memory at segment 0xA000 (the classic interface's
// array, which a program reaches through its own symbol): a mode whose
// description says so draws its page 0 there. Unset, such a mode takes
// memory of its own like any other.
void set_video_memory(std::uint8_t* memory, std::size_t bytes);
// The memory the last call set: null until then.
std::uint8_t* video_memory();

class PageStore {
public:
    PageStore() = default;
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;
    ~PageStore() { release(); }

    // `count` pages of a mode, none of them taken yet; `true_colour` pages
    // hold 32-bit pixels (their colour numbers are the 16 classic ones).
    // With `video`, page 0 is the machine's video memory (set_video_memory)
    // when it is there and large enough: cleared instead of given back.
    void start(int width, int height, int colours, int count, bool video = false, bool true_colour = false);
    // Gives back all page memory and forgets the pages and the geometry.
    void release();
    // Every page reads as zero again (its memory is given back, without a
    // loop writing zeros); page 0 becomes active and visual, and counts as
    // changed. False when page 0 cannot be taken.
    bool reset();

    int width() const { return width_; }
    int height() const { return height_; }
    // Moves on whenever the geometry or the active page's pixels do: what a
    // canvas kept for them compares.
    std::uint64_t layout_stamp() const { return layout_stamp_; }
    int colours() const { return colours_; }
    std::uint8_t colour_mask() const { return colour_mask_; }
    bool true_colour() const { return pixel_bytes_ == 4; }
    int pixel_bytes() const { return pixel_bytes_; }
    int count() const { return static_cast<int>(pages_.size()); }
    std::size_t page_pixels() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }
    std::size_t page_bytes() const { return page_pixels() * static_cast<std::size_t>(pixel_bytes_); }

    // Page p of the count, wrapping as video memory that repeats would;
    // -1 for a negative number.
    int index(int page) const;

    int active() const { return active_; }
    int visual() const { return visual_; }
    // Pixels of the active page; never null while a mode is open.
    std::uint8_t* active_pixels() const { return act_; }
    // The same of a true-colour mode (page memory is page-aligned).
    std::uint32_t* active_words() const { return reinterpret_cast<std::uint32_t*>(act_); }
    // Pixels of page p, or null when it was never taken (it reads as zero).
    const std::uint8_t* pixels(int p) const { return pages_[static_cast<std::size_t>(p)].pixels; }

    // Makes page p (0 <= p < count) active, taking its memory; false when
    // that cannot be had.
    bool set_active(int p);
    void set_visual(int p) { visual_ = p; }

    // How far the page shown has changed (frame.h): a device compares it
    // with what it last presented instead of hearing of every call. Only
    // the program's thread draws; a device's own thread may read it.
    const ChangeCount& visual_changes() const { return visual_changes_; }
    // The active page was drawn on: the page shown has changed when it is
    // the one, and then true.
    bool note_drawn() {
        if (active_ != visual_) return false;
        count_visual_change();
        return true;
    }

private:
    void count_visual_change() {
        visual_changes_.drawn.store(true, std::memory_order_relaxed);
    }

    struct Page {
        std::uint8_t* pixels = nullptr;
        std::size_t bytes = 0;  // mapped length; 0 for video memory
    };
    std::uint8_t* take(int p);
    void drop_memory();

    int width_ = 0, height_ = 0;
    int colours_ = 0;
    std::uint8_t colour_mask_ = 0;  // colours - 1
    std::vector<Page> pages_;
    std::uint8_t* video_ = nullptr;  // page 0's memory, when it is video memory
    int active_ = 0, visual_ = 0;
    std::uint8_t* act_ = nullptr;
    std::uint64_t layout_stamp_ = 1;
    ChangeCount visual_changes_;
    int pixel_bytes_ = 1;  // last: the fields a classic putpixel reads keep their places
};

}  // namespace graph::detail
