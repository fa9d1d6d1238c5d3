// Colours: the drawing colour, the background, the palette registers, the
// DAC, the aspect ratio and the write mode.
#include "core.h"
#include "device/record/recording.h"
#include "driver/trace.h"

#include <algorithm>

namespace graph {
namespace detail {
namespace {

using Dac = std::array<Rgb, 256>;

constexpr Rgb kStandard16[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},    // black blue green cyan
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},   // red magenta brown light grey
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},   // dark grey, light blue/green/cyan
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},   // light red/magenta, yellow, white
};

// Every model starts from the same 256 registers: the 16 standard colours,
// a 16-step grey ramp (16..31), a 6 x 6 x 6 colour cube (32..247, red
// slowest) and black (248..255). The 2- and 4-colour models then put their
// own colours into the first registers.
const Dac& default_dac() {
    static const Dac dac = [] {
        Dac d{};
        for (int i = 0; i < 16; ++i) d[static_cast<std::size_t>(i)] = kStandard16[i];
        for (int i = 0; i < 16; ++i) {
            const auto g = static_cast<std::uint8_t>(i * 63 / 15);
            d[static_cast<std::size_t>(16 + i)] = {g, g, g};
        }
        static constexpr std::uint8_t level[6] = {0, 12, 25, 38, 51, 63};
        int n = 32;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) d[static_cast<std::size_t>(n++)] = {level[r], level[g], level[b]};
        return d;
    }();
    return dac;
}

int palette_size_for(int colours) { return colours == 256 ? 16 : std::clamp(colours, 0, 16); }

std::uint8_t to_8bit(std::uint8_t six) { return static_cast<std::uint8_t>((six & 63) * 255 / 63); }

}  // namespace

void reset_colour_registers() {
    State& s = S();
    s.dac = default_dac();
    if (s.colours == 2) {
        s.dac[0] = {0, 0, 0};
        s.dac[1] = {63, 63, 63};
    } else if (s.colours == 4) {
        s.dac[0] = {0, 0, 0};
        s.dac[1] = {21, 63, 63};
        s.dac[2] = {63, 21, 63};
        s.dac[3] = {63, 63, 63};
    }
    if (s.mode >= 0 && static_cast<std::size_t>(s.mode) < s.driver.modes.size()) {
        const auto& own = s.driver.modes[static_cast<std::size_t>(s.mode)].start_colours;
        std::copy_n(own.begin(), std::min(own.size(), s.dac.size()), s.dac.begin());
    }
    s.palette = Palette{palette_size_for(s.colours), {}};
    for (int i = 0; i < s.palette.size; ++i) s.palette.colors[static_cast<std::size_t>(i)] = i;
    s.background_palette = s.palette.colors;
    s.background_base = 0;
    s.background_set = false;
    s.bkcolor = 0;
    s.border = 0;
}

void colours_changed() {
    State& s = S();
    if (s.device) s.device->present_now();
    recording_sync_point();
}

int dac_register(int pixel) {
    const State& s = S();
    if (pixel >= 0 && pixel < s.palette.size && pixel < 16)
        return s.palette.colors[static_cast<std::size_t>(pixel)] & 0xFF;
    return pixel & 0xFF;
}

void visible_colours(std::array<Rgb, 256>& out) {
    const State& s = S();
    out.fill(Rgb{0, 0, 0});
    for (int v = 0; v < s.colours && v < 256; ++v) {
        const Rgb& c = s.dac[static_cast<std::size_t>(dac_register(v))];
        out[static_cast<std::size_t>(v)] = {to_8bit(c[0]), to_8bit(c[1]), to_8bit(c[2])};
    }
}

}  // namespace detail

using namespace detail;

void setcolor(int color) {
    State& s = S();
    if (check_open()) s.color = color & s.colour_mask;
    if (trace::on()) trace::Line("setcolor").arg(color);
}

int getcolor() {
    const int c = S().color;
    if (trace::on()) trace::Line("getcolor").ret(c);
    return c;
}

void setbkcolor(int color) {
    State& s = S();
    if (!check_open()) {
    } else if (color < 0 || color >= s.colours) {
        fail(grError);
    } else {
        if (!s.background_set) {
            s.background_palette = s.palette.colors;
            s.background_base = s.palette.colors[0];
            s.background_set = true;
        }
        s.palette.colors[0] = color < s.palette.size ? s.background_palette[static_cast<std::size_t>(color)] : color;
        s.bkcolor = color;
        colours_changed();
    }
    if (trace::on()) trace::Line("setbkcolor").arg(color);
}

int getbkcolor() {
    const int c = S().bkcolor;
    if (trace::on()) trace::Line("getbkcolor").ret(c);
    return c;
}

namespace {
// {size, colours...} as the trace writes a palette.
void trace_palette(const char* name, const Palette& p) {
    // The record has room for the size and 16 entries. The size is written as it stands, while the
    // number of entries copied is held to what the arrays can take.
    const int n = std::clamp(p.size, 0, 16);
    std::array<int, 17> rec{};
    rec[0] = p.size;
    std::copy_n(p.colors.begin(), n, rec.begin() + 1);
    trace::Line(name).ret_record_of(std::span<const int>(rec.data(), static_cast<std::size_t>(n) + 1));
}
}  // namespace

Palette getpalette() {
    const Palette p = S().palette;
    if (trace::on()) trace_palette("getpalette", p);
    return p;
}

Palette getdefaultpalette() {
    Palette p{palette_size_for(S().colours), {}};
    for (int i = 0; i < p.size; ++i) p.colors[static_cast<std::size_t>(i)] = i;
    if (trace::on()) trace_palette("getdefaultpalette", p);
    return p;
}

int getpalettesize() {
    const int n = S().palette.size;
    if (trace::on()) trace::Line("getpalettesize").ret(n);
    return n;
}

void setpalette(int index, int color) {
    State& s = S();
    if (!check_open()) {
    } else if (index < 0 || index >= s.palette.size || color < 0 || color > 255) {
        fail(grError);
    } else {
        s.palette.colors[static_cast<std::size_t>(index)] = color;
        colours_changed();
    }
    if (trace::on()) trace::Line("setpalette").arg(index).arg(color);
}

void setallpalette(const Palette& palette) {
    State& s = S();
    const int given = std::clamp(palette.size, 0, 16);
    if (check_open()) {
        const int n = std::min(given, s.palette.size);
        // -1 leaves a register as it is; anything else outside 0..255 spoils
        // the whole call, which then changes nothing.
        const bool ok = std::all_of(palette.colors.begin(), palette.colors.begin() + n,
                                    [](int c) { return c >= -1 && c <= 255; });
        if (!ok) {
            fail(grError);
        } else {
            for (int i = 0; i < n; ++i)
                if (palette.colors[static_cast<std::size_t>(i)] >= 0)
                    s.palette.colors[static_cast<std::size_t>(i)] = palette.colors[static_cast<std::size_t>(i)];
            colours_changed();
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
    State& s = S();
    if (!check_open()) {
    } else if (index < 0 || index > 255) {
        fail(grError);
    } else {
        s.dac[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                                                  static_cast<std::uint8_t>(blue & 63)};
        colours_changed();
    }
    if (trace::on()) trace::Line("setrgbpalette").arg(index).arg(red).arg(green).arg(blue);
}

void getaspectratio(int& xasp, int& yasp) {
    xasp = S().xasp;
    yasp = S().yasp;
    if (trace::on()) trace::Line("getaspectratio").ret_record({xasp, yasp});
}

void setaspectratio(int xasp, int yasp) {
    State& s = S();
    if (!check_open()) {
    } else if (xasp < 1 || xasp > 65535 || yasp < 1 || yasp > 65535) {
        fail(grError);  // the circles divide by them and multiply radii by them
    } else {
        s.xasp = xasp;
        s.yasp = yasp;
    }
    if (trace::on()) trace::Line("setaspectratio").arg(xasp).arg(yasp);
}

void setwritemode(int mode) {
    State& s = S();
    if (check_open()) {
        const int low = mode & 7;
        if (low == 0) s.write_mode = WriteMode::Copy;
        else if (low == 1) s.write_mode = WriteMode::Xor;
        else fail(grError);
        // The driver reads its option code from bits 3-7 whatever bits 0-2 say.
        if (s.device) s.device->option_code((mode >> 3) & 31);
    }
    if (trace::on()) trace::Line("setwritemode").arg(mode);
}

}  // namespace graph
