#include "core.h"

#include <sys/mman.h>


namespace graph::detail {

State& S() {
    // Never destroyed: exit procedures and signal paths close graphics while
    // the run time is already tearing down static objects.
    static State* state = new State;
    return *state;
}

void fail(int code) { S().result = code; }

std::uint8_t* page_pixels(int p) {
    State& s = S();
    Page& page = s.pages[static_cast<std::size_t>(p)];
    if (!page.pixels) {
        // Anonymous mappings come zeroed and cost nothing until touched, so a
        // mode with 256 large pages only pays for the pages drawn on.
        std::size_t bytes = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
        void* mem = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) return nullptr;
        page.pixels = static_cast<std::uint8_t*>(mem);
        page.bytes = bytes;
    }
    return page.pixels;
}

namespace {
// Gives the memory of every page back; the pages read as zero again when
// next touched, without a loop writing zeros.
void drop_page_memory() {
    State& s = S();
    for (Page& page : s.pages) {
        if (page.pixels) ::munmap(page.pixels, page.bytes);
        page = Page{};
    }
    s.act = nullptr;
}
}  // namespace

void release_pages() {
    drop_page_memory();
    S().pages.clear();
}

ClipRect clip_rect() {
    const State& s = S();
    if (s.vp.clip) return {s.vp.x1, s.vp.y1, s.vp.x2, s.vp.y2};
    return {0, 0, s.width - 1, s.height - 1};
}

const std::array<std::uint8_t, 8>& builtin_fill(int pattern) {
    static const std::array<std::array<std::uint8_t, 8>, 12> patterns = {{
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
        {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // lines
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
        {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // slashes
        {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // back slashes
        {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light back slashes
        {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
        {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
        {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
        {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
    }};
    return patterns[static_cast<std::size_t>(pattern)];
}

void reset_drawing_settings() {
    State& s = S();
    const int maxcolor = s.colours - 1;
    s.vp = {0, 0, s.width - 1, s.height - 1, true};
    s.cpx = s.cpy = 0;
    s.color = maxcolor;
    s.bkcolor = 0;
    s.line_style = 0;
    s.user_line_pattern = 0xFFFF;
    s.line_bits = 0xFFFF;
    s.thickness = 1;
    s.write_mode = WriteMode::Copy;
    s.fill_pattern = 1;
    s.fill_color = maxcolor;
    s.fill_rows = builtin_fill(1);
    s.user_fill.fill(0xFF);
    s.text = {0, 0, 1, 0, 2};
    s.user_mx = s.user_dx = s.user_my = s.user_dy = 1;
    s.arc = {};
    const ModeDesc& mode = s.driver.modes[static_cast<std::size_t>(s.mode)];
    s.xasp = mode.xasp;
    s.yasp = mode.yasp;
    reset_colour_registers();
}

void reset_defaults() {
    State& s = S();
    reset_drawing_settings();
    s.active = s.visual = 0;
    drop_page_memory();
    s.act = page_pixels(0);
}

void open_test_mode(int width, int height, int colours, int pages, int xasp, int yasp) {
    State& s = S();
    close_graphics();
    s.driver = {};
    s.driver.device = DeviceKind::Memory;
    ModeDesc mode;
    mode.name = "test mode";
    mode.width = width;
    mode.height = height;
    mode.colours = colours;
    mode.pages = pages;
    mode.xasp = xasp;
    mode.yasp = yasp;
    s.driver.modes.push_back(mode);
    s.driver_name = "TEST";
    start_mode(0);
    s.result = 0;
}

}  // namespace graph::detail
