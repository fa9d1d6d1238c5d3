// int 0x10, the video BIOS: modes as modes of the built-in adapters (0x13
// the 320 x 200 mode of 256 colours over video memory), the cursor and the
// characters of the text screen, pixels, the palette and DAC registers.
#include "hardware.h"

#include "../../include/conio.h"
#include "classic.h"
#include "conio_internal.h"
#include "state/context.h"

#include "dos.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace classic::hw {
namespace {

struct BiosMode {
    int number;
    int adapter, mode;  // adapter 0: a text mode, `mode` its conio number
};
constexpr BiosMode kModes[] = {
    {0x00, 0, 0}, {0x01, 0, 1}, {0x02, 0, 2}, {0x03, 0, 3}, {0x07, 0, 7},
    {0x04, 1, 1}, {0x05, 1, 3}, {0x06, 1, 4},                // CGA
    {0x0D, 6, 3}, {0x0E, 9, 0}, {0x10, 9, 1}, {0x12, 9, 2},  // EGA, VGA
    {0x13, 6, 2},                                            // 320 x 200 x 256
};

const BiosMode* find_mode(int number) {
    for (const BiosMode& m : kModes)
        if (m.number == number) return &m;
    return nullptr;
}

bool graphics_now() {
    const graph::detail::OpenMode& open = graph::detail::context().open_mode;
    return open.is_open() && !open.in_text_mode();
}

// Sets a BIOS mode; false when it could not be opened (graphics is closed
// then, as after a failed initgraph).
bool set_mode(const BiosMode& m, bool keep) {
    graph::detail::Context& ctx = graph::detail::context();
    conio::sync();
    if (m.adapter == 0) {
        if (ctx.open_mode.is_open()) graph::closegraph();
        use_text_screen();
        // The screen is cleared either way: its cells are the console's.
        conio::text().set_mode(m.mode);
        set_bios_mode(m.number);
        return true;
    }
    std::vector<std::uint8_t> kept;
    if (keep) kept.assign(dosgraph_video_a000, dosgraph_video_a000 + sizeof dosgraph_video_a000);
    allow_adapters();
    if (ctx.open_mode.is_open() && ctx.open_mode.driver_number() == m.adapter && !ctx.open_mode.in_title_mode()) {
        graph::setgraphmode(m.mode);
    } else {
        int driver = m.adapter, mode = m.mode;
        graph::initgraph(driver, mode, "");
    }
    const bool ok = graph::graphresult() == 0 && ctx.open_mode.is_open();
    if (!ok) return false;
    if (keep) {
        if (ctx.pages.pixels(0) == dosgraph_video_a000) {
            std::memcpy(dosgraph_video_a000, kept.data(), kept.size());
            ctx.pixels_changed();
        }
    }
    set_bios_mode(m.number);
    return true;
}

// The cursor of the screen where the text goes, in whole-screen cells.
void cursor(int& x, int& y) {
    const console::text::TextWindow& w = conio::current_window();
    x = w.surface_x();
    y = w.surface_y();
}

void go_to(int x, int y) {
    console::text::TextWindow& w = conio::current_window();
    const console::text::Rect r = w.rect();
    // The BIOS's cursor is the screen's: the window is the whole screen then.
    const int cols = conio::current_cols(), rows = conio::current_rows();
    if (r.left != 0 || r.top != 0 || r.right != cols - 1 || r.bottom != rows - 1) w.set(1, 1, cols, rows, cols, rows);
    w.go_to(std::clamp(x, 0, cols - 1) + 1, std::clamp(y, 0, rows - 1) + 1);
    if (!conio::graphics_shown()) conio::text().changed();
}

// Characters with an attribute at the cursor, which stays.
void put_cells(std::uint8_t ch, std::uint8_t attr, int count) {
    conio::on_screen([&](console::text::Surface& s, console::text::TextWindow& w) {
        int x = w.surface_x(), y = w.surface_y();
        for (int i = 0; i < count && y < s.rows(); ++i) {
            s.put(x, y, {ch, attr});
            if (++x >= s.cols()) x = 0, ++y;
        }
    });
}

// AH 0x06 / 0x07: the rectangle from (CL, CH) to (DL, DH) scrolled up
// (down) by AL lines, or cleared when AL is 0, the lines that come in in
// attribute BH.
void scroll(const REGS& r, bool up) {
    conio::on_screen([&](console::text::Surface& s, console::text::TextWindow&) {
        const console::text::Rect rect{std::min<int>(r.h.cl, s.cols() - 1), std::min<int>(r.h.ch, s.rows() - 1),
                                       std::min<int>(r.h.dl, s.cols() - 1), std::min<int>(r.h.dh, s.rows() - 1)};
        if (rect.empty()) return;
        const console::text::Cell blank{' ', r.h.bh};
        if (r.h.al == 0 || r.h.al >= rect.height()) s.fill(rect, blank);
        else s.scroll(rect, up ? r.h.al : -r.h.al, blank);
    });
}

std::uint8_t* pixel(int x, int y) {
    graph::detail::Context& ctx = graph::detail::context();
    if (!graphics_now() || x < 0 || y < 0 || x >= ctx.pages.width() || y >= ctx.pages.height()) return nullptr;
    return ctx.pages.active_pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(ctx.pages.width()) +
           static_cast<std::size_t>(x);
}

bool palette_service(REGS& r, SREGS& s) {
    switch (r.h.al) {
    case 0x00:  // palette register BL shows DAC register BH
        if (r.h.bl < 16 && graphics_now()) graph::setpalette(r.h.bl, r.h.bh & 0x3F);
        return true;
    case 0x02:  // all 16 and the border from ES:DX
        if (const std::uint8_t* p = resolve(s.es, r.x.dx, 17)) dos::set_all_palette_registers(p);
        return true;
    case 0x10: {  // DAC register BX from DH, CH, CL
        const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(r.h.dh & 0x3F), static_cast<std::uint8_t>(r.h.ch & 0x3F),
                                     static_cast<std::uint8_t>(r.h.cl & 0x3F)};
        dos::set_dac_block(r.x.bx & 0xFF, 1, rgb);
        return true;
    }
    case 0x12: {  // CX DAC registers from BX on, from ES:DX
        const int first = r.x.bx, count = std::min<int>(r.x.cx, 256 - std::min(first, 256));
        if (count <= 0) return true;
        if (const std::uint8_t* p = resolve(s.es, r.x.dx, static_cast<std::size_t>(count) * 3)) {
            std::array<std::uint8_t, 768> rgb{};
            for (int i = 0; i < count * 3; ++i) rgb[static_cast<std::size_t>(i)] = p[i] & 0x3F;
            dos::set_dac_block(first, count, rgb.data());
        }
        return true;
    }
    case 0x15: {  // DAC register BX into DH, CH, CL
        std::uint8_t rgb[3];
        dos::get_dac_block(r.x.bx & 0xFF, 1, rgb);
        r.h.dh = rgb[0];
        r.h.ch = rgb[1];
        r.h.cl = rgb[2];
        return true;
    }
    case 0x17: {  // CX DAC registers from BX on, into ES:DX
        const int first = r.x.bx, count = std::min<int>(r.x.cx, 256 - std::min(first, 256));
        if (count <= 0) return true;
        if (std::uint8_t* p = resolve(s.es, r.x.dx, static_cast<std::size_t>(count) * 3))
            dos::get_dac_block(first, count, p);
        return true;
    }
    default: return false;
    }
}

}  // namespace

// The VGA showed 480 lines at 60 frames a second and every other mode,
// text included, at 70.
double refresh_hz() { return graphics_now() && graph::detail::context().pages.height() == 480 ? 60 : 70; }

bool video_service(REGS& r, SREGS& s) {
    switch (r.h.ah) {
    case 0x00: {
        const BiosMode* m = find_mode(r.h.al & 0x7F);
        if (!m) return false;
        if (!set_mode(*m, (r.h.al & 0x80) != 0)) {
            report_unknown("int 0x10 mode " + hex(r.h.al & 0x7Fu, 2) + ": not opened here");
            r.x.cflag = 1;
        }
        return true;
    }
    case 0x01: {  // the cursor's shape: CH bit 5 hides it, a start at the top is a block
        using console::text::CursorShape;
        const CursorShape shape = (r.h.ch & 0x20)   ? CursorShape::Hidden
                                  : (r.h.ch & 0x1F) < 4 ? CursorShape::Solid
                                                        : CursorShape::Normal;
        conio::text().set_cursor_shape(shape);
        conio::text().changed();
        return true;
    }
    case 0x02: go_to(r.h.dl, r.h.dh); return true;
    case 0x03: {
        int x = 0, y = 0;
        cursor(x, y);
        r.h.dl = static_cast<unsigned char>(x);
        r.h.dh = static_cast<unsigned char>(y);
        using console::text::CursorShape;
        const CursorShape shape = conio::text().cursor_shape();
        r.h.ch = shape == CursorShape::Hidden ? 0x20 : shape == CursorShape::Solid ? 0x00 : 0x06;
        r.h.cl = 0x07;
        return true;
    }
    case 0x06:
    case 0x07: scroll(r, r.h.ah == 0x06); return true;
    case 0x08: {  // the character and attribute at the cursor (the text screen)
        int x = 0, y = 0;
        cursor(x, y);
        const console::text::Screen& screen = conio::text().screen();
        if (!graphics_now() && x < screen.cols() && y < screen.rows()) {
            r.h.al = screen.at(x, y).ch;
            r.h.ah = screen.at(x, y).attr;
        } else {
            r.h.al = 0;
            r.h.ah = 0;
        }
        return true;
    }
    case 0x09: put_cells(r.h.al, r.h.bl, r.x.cx); return true;
    case 0x0A: put_cells(r.h.al, conio::text().attribute(), r.x.cx); return true;
    case 0x0C: {  // pixel CX, DX in colour AL (bit 7: exclusive or)
        if (std::uint8_t* p = pixel(r.x.cx, r.x.dx)) {
            graph::detail::Context& ctx = graph::detail::context();
            const std::uint8_t mask = ctx.pages.colour_mask();
            const std::uint8_t c = static_cast<std::uint8_t>(r.h.al & mask);
            *p = (ctx.pages.colours() < 256 && (r.h.al & 0x80)) ? static_cast<std::uint8_t>(*p ^ c) : c;
            ctx.pixels_changed();
        }
        return true;
    }
    case 0x0D: {
        const std::uint8_t* p = pixel(r.x.cx, r.x.dx);
        r.h.al = p ? *p : 0;
        return true;
    }
    case 0x0E: {  // teletype, in colour BL in graphics
        const std::uint8_t attr = conio::text().attribute();
        if (graphics_now()) conio::text().set_attribute(r.h.bl);
        const char c = static_cast<char>(r.h.al);
        putch(static_cast<unsigned char>(c));
        if (graphics_now()) conio::text().set_attribute(attr);
        return true;
    }
    case 0x0F:
        r.h.al = static_cast<unsigned char>(bios_mode());
        r.h.ah = static_cast<unsigned char>(dosgraph_bios_data[0x4A]);
        r.h.bh = 0;
        return true;
    case 0x10: return palette_service(r, s);
    case 0x12:  // the EGA's information: colour, 256 KiB
        if (r.h.bl != 0x10) return false;
        r.h.bh = 0;
        r.h.bl = 3;
        r.h.ch = 0;
        r.h.cl = 9;
        return true;
    case 0x1A:  // the display combination: a VGA with a colour monitor
        if (r.h.al != 0x00) return false;
        r.h.al = 0x1A;
        r.h.bl = 0x08;
        r.h.bh = 0x00;
        return true;
    default: return false;
    }
}

}  // namespace classic::hw
