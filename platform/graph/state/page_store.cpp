/*
 * Takes page memory on demand and drops it all at once. start() records only the geometry and the
 * page count; reset() must follow before drawing, since it takes page 0 and sets act_.
 * set_active() then takes further pages as they are chosen.
 */
#include "page_store.h"

#include <sys/mman.h>

#include <cstring>

namespace graph::detail {
namespace {

std::uint8_t* g_video = nullptr;
std::size_t g_video_bytes = 0;

}  // namespace

void set_video_memory(std::uint8_t* memory, std::size_t bytes) {
    g_video = memory;
    g_video_bytes = memory ? bytes : 0;
}
std::uint8_t* video_memory() { return g_video; }

void PageStore::start(int width, int height, int colours, int count, bool video, bool true_colour) {
    // Comes first because clearing old video memory needs the old width, height and pixel size.
    release();
    pixel_bytes_ = true_colour ? 4 : 1;
    width_ = width;
    height_ = height;
    colours_ = colours;
    colour_mask_ = static_cast<std::uint8_t>(colours - 1);
    pages_.assign(static_cast<std::size_t>(count), Page{});
    // Decided after the sizes are set, as page_bytes() reads them: 320 by 200 at one byte needs
    // 64000 bytes.
    video_ = video && g_video && page_bytes() <= g_video_bytes ? g_video : nullptr;
    ++layout_stamp_;
}

void PageStore::release() {
    drop_memory();
    pages_.clear();
    video_ = nullptr;
    width_ = height_ = colours_ = 0;
    pixel_bytes_ = 1;
    colour_mask_ = 0;
    ++layout_stamp_;
}

bool PageStore::reset() {
    drop_memory();
    active_ = visual_ = 0;
    act_ = take(0);
    ++layout_stamp_;
    count_visual_change();
    return act_ != nullptr;
}

int PageStore::index(int page) const {
    const int n = count();
    if (page < 0 || n == 0) return -1;
    // With 4 pages, page 5 is page 1.
    return page % n;
}

bool PageStore::set_active(int p) {
    // Taken before anything changes, so a failure leaves the old active page in use.
    std::uint8_t* pixels = take(p);
    if (!pixels) return false;
    active_ = p;
    act_ = pixels;
    ++layout_stamp_;
    return true;
}

std::uint8_t* PageStore::take(int p) {
    Page& page = pages_[static_cast<std::size_t>(p)];
    if (!page.pixels && p == 0 && video_) {
        page.pixels = video_;
        // Zero marks memory this class does not own, which drop_memory() clears instead of
        // unmapping.
        page.bytes = 0;
    } else if (!page.pixels) {
        // Anonymous mappings come zeroed and cost nothing until touched, so a
        // mode with 256 large pages only pays for the pages drawn on.
        const std::size_t bytes = page_bytes();
        void* mem = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) return nullptr;
        page.pixels = static_cast<std::uint8_t*>(mem);
        page.bytes = bytes;
    }
    return page.pixels;
}

void PageStore::drop_memory() {
    for (Page& page : pages_) {
        if (page.pixels && page.bytes == 0) std::memset(page.pixels, 0, page_bytes());
        else if (page.pixels) ::munmap(page.pixels, page.bytes);
        page = Page{};
    }
    act_ = nullptr;
    ++layout_stamp_;
}

}  // namespace graph::detail
