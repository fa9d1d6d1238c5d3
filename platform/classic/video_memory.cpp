// Video memory and the BIOS data area behind far pointers: the three arrays
// dos.h declares, the segments FP_SEG gives a program's own buffers, peek
// and poke, and taking in at the sync points what a program wrote there
// (mode 0x13's page is the 0xA000 array itself; the text screen's cells are
// copied both ways).
#include "hardware.h"

#include "conio_internal.h"
#include "state/context.h"
#include "state/page_store.h"

#include "dos.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

// The library reaches these through their own symbols only, so that a
// program's copy (a copy relocation) is the one both use.
alignas(16) unsigned char dosgraph_video_a000[65536];
alignas(16) unsigned char dosgraph_video_b800[32768];
alignas(16) unsigned char dosgraph_bios_data[256];

namespace classic::hw {
namespace {

constexpr unsigned kBufferSegments = 0x1000, kBufferSlots = 256;
constexpr std::size_t kA000 = sizeof dosgraph_video_a000, kB800 = sizeof dosgraph_video_b800,
                      kBios = sizeof dosgraph_bios_data;
constexpr std::size_t kPixels = 320 * 200;
constexpr std::size_t kFirstLook = 80 * 25 * 2;

// The program's buffers that FP_SEG named, newest last round the ring.
std::array<const volatile void*, kBufferSlots> g_buffers{};
unsigned g_next_buffer = 0;

int g_bios_mode = 0x03;

// The text screen as it was last copied into 0xB800 (both agreed then).
std::array<std::uint8_t, kB800> g_text_shadow{};
int g_text_cols = 80, g_text_rows = 25;  // the screen the shadow was copied from
bool g_text_used = false;
bool g_text_seen = false;  // taken in once: the shadow is the screen's
// Mode 0x13's page as last taken in.
std::array<std::uint8_t, kPixels> g_pixel_shadow{};

void fill_blank_text() {
    for (std::size_t i = 0; i + 1 < kB800; i += 2) {
        dosgraph_video_b800[i] = ' ';
        dosgraph_video_b800[i + 1] = 0x07;
    }
    std::memcpy(g_text_shadow.data(), dosgraph_video_b800, kB800);
}

// Before any program's code runs: the memory as the machine starts, and the
// graphics library told where mode 0x13's page is.
[[maybe_unused]] const bool g_started = [] {
    fill_blank_text();
    graph::detail::set_video_memory(dosgraph_video_a000, kA000);
    install_machine_hooks();
    return true;
}();

template <class T>
std::ptrdiff_t offset_in(const volatile void* p, const T& array) {
    const auto* b = reinterpret_cast<const volatile unsigned char*>(array);
    const auto* q = static_cast<const volatile unsigned char*>(p);
    std::less<const volatile unsigned char*> before;
    if (before(q, b) || !before(q, b + sizeof array)) return -1;
    return q - b;
}

void put_word(std::size_t at, unsigned v) {
    dosgraph_bios_data[at] = static_cast<std::uint8_t>(v);
    dosgraph_bios_data[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The text screen's cells into 0xB800, where both agree from then on.
void copy_text_out(const console::text::Screen& screen) {
    const std::size_t cells = std::min<std::size_t>(screen.cells().size(), kB800 / 2);
    for (std::size_t i = 0; i < cells; ++i) {
        dosgraph_video_b800[2 * i] = screen.cells()[i].ch;
        dosgraph_video_b800[2 * i + 1] = screen.cells()[i].attr;
    }
    std::memcpy(g_text_shadow.data(), dosgraph_video_b800, cells * 2);
}

// The rows of 0xB800 the program changed go onto the text screen; then the
// screen (with what conio wrote) back into 0xB800.
void take_in_text() {
    const std::uint8_t* mem = dosgraph_video_b800;
    if (!g_text_used) {
        // Until then a look at the screen of 80 x 25 alone, as cheap as a
        // key poll should be; a text mode set or a peek takes it all in.
        if (std::memcmp(mem, g_text_shadow.data(), kFirstLook) == 0) return;
        g_text_used = true;
    }
    console::text::TextConsole& text = conio::text();
    // What the program wrote last is shown as it ends, before the console
    // gives the terminal back (the end hooks run newest first).
    static const bool at_end = (dos::add_end_hook(&take_in_text), true);
    (void)at_end;
    console::text::Screen& screen = text.screen();
    bool changed = false;
    // Until the program first wrote here, the shadow is blank whatever the
    // screen's size; after a resize what it wrote was for the old one.
    const bool first = !g_text_seen;
    g_text_seen = true;
    if (first || (screen.cols() == g_text_cols && screen.rows() == g_text_rows)) {
        const std::size_t row_bytes = static_cast<std::size_t>(screen.cols()) * 2;
        for (int y = 0; y < screen.rows(); ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * row_bytes;
            if (at + row_bytes > kB800) break;
            if (std::memcmp(mem + at, g_text_shadow.data() + at, row_bytes) == 0) continue;
            for (std::size_t x = 0; x < row_bytes / 2; ++x)
                screen.cells()[at / 2 + x] = {mem[at + 2 * x], mem[at + 2 * x + 1]};
            screen.touched(y);
            changed = true;
        }
    }
    g_text_cols = screen.cols();
    g_text_rows = screen.rows();
    copy_text_out(screen);
    if (changed) {
        text.changed();
        text.sync();
    }
}

}  // namespace

std::uint8_t* resolve(unsigned seg, unsigned off, std::size_t n) {
    seg &= 0xFFFF;
    off &= 0xFFFF;
    if (seg >= kBufferSegments && seg < kBufferSegments + kBufferSlots) {
        const volatile void* p = g_buffers[seg - kBufferSegments];
        // A program's buffer: as long as the program says.
        return p ? const_cast<std::uint8_t*>(static_cast<const volatile std::uint8_t*>(p)) + off : nullptr;
    }
    const unsigned long linear = (static_cast<unsigned long>(seg) << 4) + off;
    const auto within = [&](unsigned long base, std::size_t size) {
        return linear >= base && linear - base <= size && n <= size - (linear - base);
    };
    if (within(0xA0000, kA000)) return dosgraph_video_a000 + (linear - 0xA0000);
    if (within(0xB8000, kB800)) {
        g_text_used = true;
        return dosgraph_video_b800 + (linear - 0xB8000);
    }
    if (within(0x400, kBios)) {
        refresh_bios_data();
        return dosgraph_bios_data + (linear - 0x400);
    }
    return nullptr;
}

void use_text_screen() { g_text_used = true; }

int bios_mode() { return g_bios_mode; }
void set_bios_mode(int mode) {
    g_bios_mode = mode & 0x7F;
    refresh_bios_data();
}

void refresh_bios_data() {
    dosgraph_bios_data[0x10] = dos::equipment_byte();
    dosgraph_bios_data[0x49] = static_cast<std::uint8_t>(g_bios_mode);
    const graph::detail::Context& ctx = graph::detail::context();
    const bool graphics = ctx.open_mode.is_open() && !ctx.open_mode.in_text_mode();
    int cols = 80, rows = 25;
    if (graphics) {
        cols = std::max(ctx.pages.width() / 8, 1);
        rows = std::max(ctx.pages.height() / (ctx.pages.height() >= 350 ? 14 : 8), 1);
    } else if (g_text_used) {
        cols = conio::text().screen().cols();
        rows = conio::text().screen().rows();
    }
    put_word(0x4A, static_cast<unsigned>(cols));
    dosgraph_bios_data[0x84] = static_cast<std::uint8_t>(rows - 1);
}

void take_in_video_memory() {
    graph::detail::Context& ctx = graph::detail::context();
    if (ctx.pages.count() == 1 && ctx.pages.pixels(0) == dosgraph_video_a000) {
        if (std::memcmp(dosgraph_video_a000, g_pixel_shadow.data(), kPixels) != 0) {
            std::memcpy(g_pixel_shadow.data(), dosgraph_video_a000, kPixels);
            ctx.pixels_changed();
        }
    }
    take_in_text();
    refresh_bios_data();
}

}  // namespace classic::hw

extern "C" {

unsigned dosgraph_fp_seg(const volatile void* p) {
    using namespace classic::hw;
    if (offset_in(p, dosgraph_video_a000) >= 0) return 0xA000;
    if (offset_in(p, dosgraph_video_b800) >= 0) return 0xB800;
    if (offset_in(p, dosgraph_bios_data) >= 0) return 0x40;
    if (!p) return 0;
    for (unsigned i = 0; i < kBufferSlots; ++i)
        if (g_buffers[i] == p) return kBufferSegments + i;
    const unsigned slot = g_next_buffer;
    g_next_buffer = (g_next_buffer + 1) % kBufferSlots;
    g_buffers[slot] = p;
    return kBufferSegments + slot;
}

unsigned dosgraph_fp_off(const volatile void* p) {
    using namespace classic::hw;
    if (const auto o = offset_in(p, dosgraph_video_a000); o >= 0) return static_cast<unsigned>(o);
    if (const auto o = offset_in(p, dosgraph_video_b800); o >= 0) return static_cast<unsigned>(o);
    if (const auto o = offset_in(p, dosgraph_bios_data); o >= 0) return static_cast<unsigned>(o);
    return 0;
}

int peek(unsigned seg, unsigned off) {
    const std::uint8_t* p = classic::hw::resolve(seg, off, 2);
    if (!p) return 0;
    return static_cast<short>(p[0] | p[1] << 8);
}

char peekb(unsigned seg, unsigned off) {
    const std::uint8_t* p = classic::hw::resolve(seg, off, 1);
    return p ? static_cast<char>(*p) : 0;
}

void poke(unsigned seg, unsigned off, int value) {
    if (std::uint8_t* p = classic::hw::resolve(seg, off, 2)) {
        p[0] = static_cast<std::uint8_t>(value);
        p[1] = static_cast<std::uint8_t>(value >> 8);
    }
}

void pokeb(unsigned seg, unsigned off, char value) {
    if (std::uint8_t* p = classic::hw::resolve(seg, off, 1)) *p = static_cast<std::uint8_t>(value);
}

void movedata(unsigned srcseg, unsigned srcoff, unsigned dstseg, unsigned dstoff, size_t n) {
    if (n == 0) return;
    const std::uint8_t* from = classic::hw::resolve(srcseg, srcoff, n);
    std::uint8_t* to = classic::hw::resolve(dstseg, dstoff, n);
    if (from && to) std::memmove(to, from, n);
}

}  // extern "C"
