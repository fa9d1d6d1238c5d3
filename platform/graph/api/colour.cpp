// Colours: the drawing colour, the background, the palette registers and
// the DAC.
#include "entry.h"
#include "../driver/trace.h"

#include <algorithm>

namespace graph {

using namespace detail;

namespace {

bool is_rgb(int v) { return (v & kRgbFlag) == kRgbFlag; }

// What a colour-taking call keeps: a COLOR value as given, a colour
// number modulo the colours (modulo 16 in a true-colour mode).
int kept_colour(const Context& ctx, int color) {
    // Tested before the mask, which would cut an RGB value down to its low bits. A plain number
    // wraps instead of failing: 18 in a 16-colour mode is kept as 2.
    if (is_rgb(color)) return color;
    return color & ctx.pages.colour_mask();
}

// The 16 current colours: the open mode's, or the standard ones.
const RgbTable& current_colours(const Context& ctx) {
    // Built on the first call and kept for the whole run, because the function returns a reference
    // and needs a table that outlives it when no mode is open.
    static const RgbTable standard = [] {
        ColourRegisters regs;
        regs.reset(16);
        return regs.rgb();
    }();
    return ctx.open_mode.is_open() ? ctx.colours.rgb() : standard;
}

}  // namespace

void setcolor(int color) {
    Context& ctx = context();
    if (graphics_open(ctx)) ctx.draw.set_colour(kept_colour(ctx, color));
    if (trace::on()) trace::Line("setcolor").arg(color);
}

int getcolor() {
    const int c = context().draw.colour();
    if (trace::on()) trace::Line("getcolor").ret(c);
    return c;
}

// The true-colour test has to come before the RGB one: such a mode keeps the value for later
// clearing, while a palette mode recolours pixel value 0 at once.
void setbkcolor(int color) {
    Context& ctx = context();
    if (!graphics_open(ctx)) {
    } else if (ctx.pages.true_colour()) {
        // What clearing draws from now on; the pixels drawn stay.
        ctx.colours.set_clear_colour(kept_colour(ctx, color));
    } else if (is_rgb(color)) {
        // The nearest of the mode's colours shows for pixel value 0; the
        // value itself is what getbkcolor gives back.
        ctx.colours.set_background(static_cast<int>(pixel_value(ctx, color)));
        ctx.colours.set_clear_colour(color);
        // No pixel value has changed, only the colour shown for one, so the screen is refreshed
        // here directly.
        ctx.present_now();
    } else if (color < 0 || color >= ctx.pages.colours()) {
        // Unlike setcolor, a number outside the mode is refused rather than wrapped: with 16
        // colours, 16 sets grError and the background stays.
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
    // The clamp keeps the copy within the 17 slots, one for the size and up to 16 colours. Slot 0
    // still records the size as given, and a size of 3 writes four numbers.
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
    // With a mode open this is the palette that mode started with, untouched by later setpalette
    // calls; otherwise it is worked out from the colour count alone.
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
    // The index is checked against the palette's size, not the mode's colour count. A colour of -1
    // is an error here, though setallpalette accepts it as "leave alone".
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
    // The caller's size is not trusted as a bound for reading the colours: both the update and the
    // trace below use this clamped count.
    const int given = std::clamp(palette.size, 0, 16);
    if (graphics_open(ctx)) {
        // Entries beyond the mode's own palette are neither checked nor set, so 16 colours given
        // to a palette of 4 use the first four, and a bad fifth does no harm.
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
    // The index names a DAC register, so its limit is 255 whatever the size of the palette, and
    // setpalette's check would be too narrow here.
    if (!graphics_open(ctx)) {
    } else if (index < 0 || index > 255) {
        ctx.registry.fail(grError);
    } else {
        ctx.colours.set_dac(index, red, green, blue);
        ctx.present_now();
    }
    if (trace::on()) trace::Line("setrgbpalette").arg(index).arg(red).arg(green).arg(blue);
}

int rgbcolor(int red, int green, int blue) {
    const Context& ctx = context();
    // Each part keeps its low 8 bits, with red lowest and blue highest: (255, 128, 0) packs to
    // 0x0080FF.
    const int v = (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
    const int number = classic_number(current_colours(ctx), static_cast<std::uint32_t>(v));
    // A colour that classic_number finds in the current table comes back as its plain number, so
    // the same RGB can give different results after a palette change. Otherwise the flag marks it
    // as RGB for is_rgb.
    const int c = number >= 0 ? number : kRgbFlag | v;
    if (trace::on()) trace::Line("COLOR").arg(red).arg(green).arg(blue).ret(c);
    return c;
}

int converttorgb(int color) {
    // An RGB value just loses its flag. A number is looked up modulo 16 even in a 256-colour mode,
    // so 17 reads entry 1; getdisplaycolor uses the mode's own mask instead.
    const int v = is_rgb(color) ? color & 0xFFFFFF : packed(current_colours(context())[static_cast<std::size_t>(color & 15)]);
    if (trace::on()) trace::Line("converttorgb").arg(color).ret(v);
    return v;
}

int getdisplaycolor(int color) {
    const Context& ctx = context();
    int v;
    // An RGB value in an open palette mode takes the last branch: it becomes the pixel value the
    // mode would draw for it, and that entry's colour is returned. In the other cases RGB passes
    // through unchanged and numbers are looked up.
    if (!ctx.open_mode.is_open() || ctx.pages.true_colour() || !is_rgb(color))
        v = is_rgb(color) ? color & 0xFFFFFF
                          : packed(current_colours(ctx)[static_cast<std::size_t>(
                                color & (ctx.open_mode.is_open() ? ctx.pages.colour_mask() : 15))]);
    else
        v = packed(ctx.colours.rgb()[pixel_value(ctx, color)]);
    if (trace::on()) trace::Line("getdisplaycolor").arg(color).ret(v);
    return v;
}

}  // namespace graph
