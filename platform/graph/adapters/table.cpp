// The built-in adapters: each mode with the geometry, colours and pages the
// classic adapter had. Aspect ratios are those of a 4:3 monitor.
#include "adapters.h"

#include "../state/colour_registers.h"

#include <array>

namespace graph::detail {
namespace {

using Colours = std::vector<std::array<std::uint8_t, 3>>;

// The four-colour palettes 0..3 of the 320 x 200 modes.
const Colours kFourColourPalettes[4] = {
    {{0, 0, 0}, {21, 63, 21}, {63, 21, 21}, {63, 63, 21}},  // light green, light red, yellow
    {{0, 0, 0}, {21, 63, 63}, {63, 21, 63}, {63, 63, 63}},  // light cyan, light magenta, white
    {{0, 0, 0}, {0, 42, 0}, {42, 0, 0}, {42, 21, 0}},       // green, red, brown
    {{0, 0, 0}, {0, 42, 42}, {42, 0, 42}, {42, 42, 42}},    // cyan, magenta, light grey
};

// The second aspect number stays at 10000 for each mode, so xasp alone carries the shape of a
// pixel: below 10000 the pixel is taller than it is wide.
ModeDesc mode(std::string name, int w, int h, int colours, int pages, int xasp) {
    ModeDesc m;
    m.name = std::move(name);
    m.width = w;
    m.height = h;
    m.colours = colours;
    m.pages = pages;
    m.xasp = xasp;
    m.yasp = 10000;
    return m;
}

// On a 4:3 screen a pixel's width over its height is 4 * h / (3 * w). For 320 x 200 that is 800 /
// 960 = 0.8333, written 8333 against a yasp of 10000; 640 x 480 gives exactly 1, the square pixel.
constexpr int kAspect320x200 = 8333, kAspect640x200 = 4167, kAspect640x350 = 7750, kSquare = 10000;
constexpr int kAspect720x348 = 6444, kAspect640x400 = 8333;

// Modes 0..3: 320 x 200 in the four palettes.
void add_four_colour_modes(DriverDesc& d) {
    // A mode's number is its place in d.modes, so palette p is mode p only if the list is empty
    // when this is called. Modes pushed afterwards start at number 4.
    for (int p = 0; p < 4; ++p) {
        ModeDesc m = mode("320 x 200, 4 colours, palette " + std::to_string(p), 320, 200, 4, 1, kAspect320x200);
        m.start_colours = kFourColourPalettes[p];
        d.modes.push_back(std::move(m));
    }
}

// The VGA's colours after the BIOS set its 256-colour mode: the 16 standard
// colours, 16 greys, then 9 ramps of 24 hues round the colour wheel (blue,
// magenta, red, yellow, green, cyan) at three saturations of three
// intensities, and 8 black.
Colours vga_default_dac() {
    Colours c(classic_ega_colours().begin(), classic_ega_colours().end());
    c.resize(16);
    for (int i = 0; i < 16; ++i) {
        const int v = kClassicEgaPalette[static_cast<std::size_t>(i)];
        c[static_cast<std::size_t>(i)] = classic_ega_colours()[static_cast<std::size_t>(v)];
    }
    for (std::uint8_t g : {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63}) c.push_back({g, g, g});
    // Each ramp's five levels from its low to its high component.
    constexpr std::uint8_t kRamps[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    for (const auto& l : kRamps) {
        const std::uint8_t lo = l[0], hi = l[4];
        // Red rises over blue, blue falls, green rises, red falls, blue
        // rises, green falls: four steps each.
        for (int k = 0; k < 4; ++k) c.push_back({l[k], lo, hi});
        for (int k = 0; k < 4; ++k) c.push_back({hi, lo, l[4 - k]});
        for (int k = 0; k < 4; ++k) c.push_back({hi, l[k], lo});
        for (int k = 0; k < 4; ++k) c.push_back({l[4 - k], hi, lo});
        for (int k = 0; k < 4; ++k) c.push_back({lo, hi, l[k]});
        for (int k = 0; k < 4; ++k) c.push_back({lo, l[4 - k], hi});
    }
    c.resize(256, {0, 0, 0});
    return c;
}

// The name stands beside the description because it is handed out on its own and also goes into
// the header text.
struct Adapter {
    std::string name;
    DriverDesc desc;
};

std::array<Adapter, kLastAdapter> make_adapters() {
    std::array<Adapter, kLastAdapter> a;
    const std::string k640x200x16 = "640 x 200, 16 colours", k640x350x16 = "640 x 350, 16 colours";
    const std::string k640x200x2 = "640 x 200, 2 colours";

    a[0].name = "CGA";  // 1
    add_four_colour_modes(a[0].desc);
    a[0].desc.modes.push_back(mode(k640x200x2, 640, 200, 2, 1, kAspect640x200));

    a[1].name = "CGA";  // 2, served by the same driver
    add_four_colour_modes(a[1].desc);
    a[1].desc.modes.push_back(mode(k640x200x2, 640, 200, 2, 1, kAspect640x200));
    a[1].desc.modes.push_back(mode("640 x 480, 2 colours", 640, 480, 2, 1, kSquare));

    a[2].name = "EGAVGA";  // 3
    a[2].desc.modes.push_back(mode(k640x200x16, 640, 200, 16, 4, kAspect640x200));
    a[2].desc.modes.push_back(mode(k640x350x16, 640, 350, 16, 2, kAspect640x350));

    a[3].name = "EGAVGA";  // 4: less memory, fewer pages and colours
    a[3].desc.modes.push_back(mode(k640x200x16, 640, 200, 16, 1, kAspect640x200));
    a[3].desc.modes.push_back(mode("640 x 350, 4 colours", 640, 350, 4, 1, kAspect640x350));

    a[4].name = "EGAVGA";  // 5: its one mode is number 3; 0..2 give the same
    for (int i = 0; i < 4; ++i) a[4].desc.modes.push_back(mode("640 x 350, 2 colours", 640, 350, 2, 1, kAspect640x350));

    a[5].name = "HIRES";  // 6
    a[5].desc.modes.push_back(mode("640 x 480, 256 colours", 640, 480, 256, 1, kSquare));
    a[5].desc.modes.push_back(mode("1024 x 768, 256 colours", 1024, 768, 256, 1, kSquare));
    // The BIOS's mode 0x13: its page is video memory, its DAC the VGA's.
    ModeDesc vga256 = mode("320 x 200, 256 colours", 320, 200, 256, 1, kAspect320x200);
    vga256.start_colours = vga_default_dac();
    vga256.video_memory = true;
    a[5].desc.modes.push_back(std::move(vga256));
    // The BIOS's mode 0x0D, which the classic adapters' drivers left out.
    a[5].desc.modes.push_back(mode("320 x 200, 16 colours", 320, 200, 16, 8, kAspect320x200));

    a[6].name = "MONO";  // 7
    a[6].desc.modes.push_back(mode("720 x 348, 2 colours", 720, 348, 2, 2, kAspect720x348));

    a[7].name = "PC400";  // 8
    add_four_colour_modes(a[7].desc);
    a[7].desc.modes.push_back(mode(k640x200x2, 640, 200, 2, 1, kAspect640x200));
    a[7].desc.modes.push_back(mode("640 x 400, 2 colours", 640, 400, 2, 1, kAspect640x400));

    a[8].name = "EGAVGA";  // 9
    a[8].desc.modes.push_back(mode(k640x200x16, 640, 200, 16, 4, kAspect640x200));
    a[8].desc.modes.push_back(mode(k640x350x16, 640, 350, 16, 2, kAspect640x350));
    a[8].desc.modes.push_back(mode("640 x 480, 16 colours", 640, 480, 16, 1, kSquare));

    for (Adapter& ad : a) {
        ad.desc.header_text = "Built-in " + ad.name + " driver";
        // The EGA and VGA 16-colour modes: the 64-colour set in the DAC,
        // which gives them the classic palette registers too.
        for (ModeDesc& m : ad.desc.modes)
            if (m.colours == 16) m.start_colours.assign(classic_ega_colours().begin(), classic_ega_colours().end());
    }
    return a;
}

// Built at the first call and never changed afterwards, so the pointers and references taken from
// it stay good for the rest of the run.
const std::array<Adapter, kLastAdapter>& adapters() {
    static const auto a = make_adapters();
    return a;
}

}  // namespace

// Number 0, the request to detect, is outside the range too and gives null, so a caller must turn
// it into a real adapter number first.
const DriverDesc* builtin_adapter(int number) {
    if (number < kFirstAdapter || number > kLastAdapter) return nullptr;
    return &adapters()[static_cast<std::size_t>(number - 1)].desc;
}

// The result is a reference, so an unknown number needs a string that outlives the call.
const std::string& builtin_adapter_name(int number) {
    static const std::string none;
    if (number < kFirstAdapter || number > kLastAdapter) return none;
    return adapters()[static_cast<std::size_t>(number - 1)].name;
}

}  // namespace graph::detail
