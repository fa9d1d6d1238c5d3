// Colours, palettes, line and fill styles, aspect ratio and write mode.
#include "classic.h"

#include <algorithm>
#include <array>
#include <cstdint>

using classic::given;

namespace {

// Registers as signed char: 128..254 go negative, 255 is -1.
void to_record(const graph::Palette& p, struct palettetype* out) {
    // Clamped so that the size fits the record's byte and never claims more than the MAXCOLORS + 1
    // entries the record holds.
    out->size = static_cast<unsigned char>(std::clamp(p.size, 0, MAXCOLORS + 1));
    // Copies every entry, even those past size, so that none keeps what the caller's record held
    // before.
    for (int i = 0; i <= MAXCOLORS; ++i)
        out->colors[i] = static_cast<signed char>(static_cast<unsigned char>(p.colors[static_cast<std::size_t>(i)]));
}

}  // namespace

void setcolor(int color) { graph::setcolor(color); }
int getcolor(void) { return graph::getcolor(); }
void setbkcolor(int color) { graph::setbkcolor(color); }
int getbkcolor(void) { return graph::getbkcolor(); }

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
    graph::setlinestyle(linestyle, upattern, thickness);
}

void getlinesettings(struct linesettingstype* lineinfo) {
    if (!given(lineinfo)) return;
    const graph::LineSettings l = graph::getlinesettings();
    *lineinfo = {l.style, l.pattern, l.thickness};
}

void setfillstyle(int pattern, int color) { graph::setfillstyle(pattern, color); }

// Reads exactly eight bytes, one per row, and expects no terminator: a zero byte is a row like the
// others. The cast turns a char of -1 into the row 255.
void setfillpattern(const char* upattern, int color) {
    if (!given(upattern)) return;
    std::array<std::uint8_t, 8> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(upattern[i]);
    graph::setfillpattern(rows, color);
}

// The caller's buffer needs room for eight bytes. No terminating zero is added, so the result must
// not be used as a C string.
void getfillpattern(char* pattern) {
    if (!given(pattern)) return;
    const std::array<std::uint8_t, 8> rows = graph::getfillpattern();
    for (std::size_t i = 0; i < rows.size(); ++i) pattern[i] = static_cast<char>(rows[i]);
}

void getfillsettings(struct fillsettingstype* fillinfo) {
    if (!given(fillinfo)) return;
    const graph::FillSettings f = graph::getfillsettings();
    *fillinfo = {f.pattern, f.color};
}

void getpalette(struct palettetype* palette) {
    if (given(palette)) to_record(graph::getpalette(), palette);
}

// Callers share one static record that is refilled on each call, so changes made through the
// pointer last only until the next call.
struct palettetype* getdefaultpalette(void) {
    static struct palettetype record;
    to_record(graph::getdefaultpalette(), &record);
    return &record;
}

int getpalettesize(void) { return graph::getpalettesize(); }
void setpalette(int colornum, int color) { graph::setpalette(colornum, color); }

void setallpalette(const struct palettetype* palette) {
    if (!given(palette)) return;
    graph::Palette p{palette->size, {}};
    for (int i = 0; i <= MAXCOLORS; ++i) {
        const int c = palette->colors[i];
        // -1 has to be picked out before the mask, which would turn it into 255. Other values
        // return to 0..255, undoing the signed storage of to_record: 200 is kept there as -56, and
        // -56 & 0xFF is 200 again.
        p.colors[static_cast<std::size_t>(i)] = c == -1 ? -1 : c & 0xFF;
    }
    graph::setallpalette(p);
}

void setrgbpalette(int colornum, int red, int green, int blue) { graph::setrgbpalette(colornum, red, green, blue); }

void getaspectratio(int* xasp, int* yasp) {
    // Both pointers are tested first, so one null pointer leaves the other value unwritten too.
    if (given(xasp) && given(yasp)) graph::getaspectratio(*xasp, *yasp);
}

void setaspectratio(int xasp, int yasp) { graph::setaspectratio(xasp, yasp); }
void setwritemode(int mode) { graph::setwritemode(mode); }
