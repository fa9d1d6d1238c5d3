// Colours: the drawing colour, the background, the palette registers and
// the DAC.
#include "entry.h"
#include "../driver/trace.h"

#include <algorithm>

namespace graph {

using namespace detail;

void setcolor(int color) {
    Context& ctx = context();
    if (graphics_open(ctx)) ctx.draw.set_colour(color & ctx.pages.colour_mask());
    if (trace::on()) trace::Line("setcolor").arg(color);
}

int getcolor() {
    const int c = context().draw.colour();
    if (trace::on()) trace::Line("getcolor").ret(c);
    return c;
}

void setbkcolor(int color) {
    Context& ctx = context();
    if (!graphics_open(ctx)) {
    } else if (color < 0 || color >= ctx.pages.colours()) {
        ctx.registry.fail(grError);
    } else {
        ctx.colours.set_background(color);
        ctx.present_now();
    }
    if (trace::on()) trace::Line("setbkcolor").arg(color);
}

int getbkcolor() {
    const int c = context().colours.background();
    if (trace::on()) trace::Line("getbkcolor").ret(c);
    return c;
}

namespace {
// {size, colours...} as the trace writes a palette.
void trace_palette(const char* name, const Palette& p) {
    const int n = std::clamp(p.size, 0, 16);
    std::array<int, 17> rec{};
    rec[0] = p.size;
    std::copy_n(p.colors.begin(), n, rec.begin() + 1);
    trace::Line(name).ret_record_of(std::span<const int>(rec.data(), static_cast<std::size_t>(n) + 1));
}
}  // namespace

Palette getpalette() {
    const Palette p = context().colours.palette();
    if (trace::on()) trace_palette("getpalette", p);
    return p;
}

Palette getdefaultpalette() {
    const Context& ctx = context();
    const Palette p =
        ctx.open_mode.is_open() ? ctx.colours.start_palette() : ColourRegisters::default_palette(ctx.pages.colours());
    if (trace::on()) trace_palette("getdefaultpalette", p);
    return p;
}

int getpalettesize() {
    const int n = context().colours.palette().size;
    if (trace::on()) trace::Line("getpalettesize").ret(n);
    return n;
}

void setpalette(int index, int color) {
    Context& ctx = context();
    if (!graphics_open(ctx)) {
    } else if (index < 0 || index >= ctx.colours.palette().size || color < 0 || color > 255) {
        ctx.registry.fail(grError);
    } else {
        ctx.colours.set_palette_entry(index, color);
        ctx.present_now();
    }
    if (trace::on()) trace::Line("setpalette").arg(index).arg(color);
}

void setallpalette(const Palette& palette) {
    Context& ctx = context();
    const int given = std::clamp(palette.size, 0, 16);
    if (graphics_open(ctx)) {
        const int n = std::min(given, ctx.colours.palette().size);
        // -1 leaves a register as it is; anything else outside 0..255 spoils
        // the whole call, which then changes nothing.
        const bool ok = std::all_of(palette.colors.begin(), palette.colors.begin() + n,
                                    [](int c) { return c >= -1 && c <= 255; });
        if (!ok) {
            ctx.registry.fail(grError);
        } else {
            ctx.colours.set_palette(palette.colors, n);
            ctx.present_now();
        }
    }
    if (trace::on()) {
        std::array<int, 17> rec{};
        rec[0] = palette.size;
        std::copy_n(palette.colors.begin(), given, rec.begin() + 1);
        trace::Line("setallpalette").record_of(std::span<const int>(rec.data(), static_cast<std::size_t>(given) + 1));
    }
}

void setrgbpalette(int index, int red, int green, int blue) {
    Context& ctx = context();
    if (!graphics_open(ctx)) {
    } else if (index < 0 || index > 255) {
        ctx.registry.fail(grError);
    } else {
        ctx.colours.set_dac(index, red, green, blue);
        ctx.present_now();
    }
    if (trace::on()) trace::Line("setrgbpalette").arg(index).arg(red).arg(green).arg(blue);
}

}  // namespace graph
