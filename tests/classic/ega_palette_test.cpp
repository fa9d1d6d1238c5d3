// The classic palette of the built-in adapters' 16-colour modes: the
// palette registers pick the 16 colours out of the 64-colour EGA set, so
// programs that change DAC register EGA_BROWN or EGA_YELLOW see it.
#include "fixture.h"

#include <array>
#include <vector>

namespace {

using namespace classictest;
using graph::detail::Rgb;

struct Mode { int driver, mode; };
const Mode kSixteenColourModes[] = {{EGA, EGALO}, {EGA, EGAHI}, {EGA64, EGA64LO},
                                    {VGA, VGALO}, {VGA, VGAMED}, {VGA, VGAHI}};

const std::array<int, 16> kClassicRegisters = {EGA_BLACK,     EGA_BLUE,       EGA_GREEN,      EGA_CYAN,
                                               EGA_RED,       EGA_MAGENTA,    EGA_BROWN,      EGA_LIGHTGRAY,
                                               EGA_DARKGRAY,  EGA_LIGHTBLUE,  EGA_LIGHTGREEN, EGA_LIGHTCYAN,
                                               EGA_LIGHTRED,  EGA_LIGHTMAGENTA, EGA_YELLOW,   EGA_WHITE};

// The 16 colours as every 16-colour mode shows them, 8 bits a component.
const Rgb kShown[16] = {
    {0, 0, 0},    {0, 0, 170},    {0, 170, 0},    {0, 170, 170},    {170, 0, 0},    {170, 0, 170},
    {170, 85, 0}, {170, 170, 170}, {85, 85, 85},  {85, 85, 255},    {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

void open_in(const Mode& m) {
    int gd = m.driver, gm = m.mode;
    initgraph(&gd, &gm, "");
    ASSERT_EQ(grOk, graphresult()) << m.driver << "/" << m.mode;
}

std::array<int, 16> registers(const struct palettetype& p) {
    std::array<int, 16> r{};
    for (int i = 0; i < 16; ++i) r[static_cast<std::size_t>(i)] = p.colors[i];
    return r;
}

TEST_F(Classic, SixteenColourModesStartWithTheClassicPaletteOverTheEgaSet) {
    EXPECT_EQ((std::array<int, 16>{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}), kClassicRegisters);
    for (const Mode& m : kSixteenColourModes) {
        open_in(m);
        struct palettetype p;
        getpalette(&p);
        EXPECT_EQ(16, p.size);
        EXPECT_EQ(kClassicRegisters, registers(p)) << m.driver << "/" << m.mode;
        EXPECT_EQ(kClassicRegisters, registers(*getdefaultpalette()));
        // DAC registers 0..63: rgbRGB, the high bits 42, the low bits 21.
        for (int v = 0; v < 64; ++v) {
            const auto level = [v](int high, int low) {
                return static_cast<std::uint8_t>((v & high ? 42 : 0) + (v & low ? 21 : 0));
            };
            EXPECT_EQ((Rgb{level(4, 32), level(2, 16), level(1, 8)}), ctx().colours.dac()[static_cast<std::size_t>(v)])
                << "DAC register " << v;
        }
        // What a pixel value shows is what it showed before the palette was classic.
        for (int c = 0; c < 16; ++c) EXPECT_EQ(kShown[c], ctx().colours.rgb()[static_cast<std::size_t>(c)]) << c;
    }
}

TEST_F(Classic, RgbPaletteOfTheEgaRegistersChangesTheirColours) {
    open_in({VGA, VGAHI});
    setfillstyle(SOLID_FILL, BROWN);
    bar(0, 0, 9, 9);
    setrgbpalette(EGA_BROWN, 63, 0, 63);
    EXPECT_EQ(grOk, graphresult());
    EXPECT_EQ(static_cast<unsigned>(BROWN), getpixel(5, 5));  // the pixels stay
    EXPECT_EQ((Rgb{255, 0, 255}), ctx().colours.rgb()[BROWN]);
    // DAC register 6 is no colour the palette shows.
    setrgbpalette(6, 0, 63, 0);
    EXPECT_EQ((Rgb{255, 0, 255}), ctx().colours.rgb()[BROWN]);
    // The bright colours are registers 56..63.
    for (int c = DARKGRAY; c <= WHITE; ++c) {
        setrgbpalette(EGA_DARKGRAY + c - DARKGRAY, 1, 2, 3);
        EXPECT_EQ((Rgb{4, 8, 12}), ctx().colours.rgb()[static_cast<std::size_t>(c)]) << c;
        setrgbpalette(c, 63, 63, 63);  // the register of the same number shows nowhere
        EXPECT_EQ((Rgb{4, 8, 12}), ctx().colours.rgb()[static_cast<std::size_t>(c)]) << c;
    }
    // The background shows a colour of the palette as it started.
    setbkcolor(BLUE);
    EXPECT_EQ(EGA_BLUE, graph::getpalette().colors[0]);
    setbkcolor(YELLOW);
    EXPECT_EQ(EGA_YELLOW, graph::getpalette().colors[0]);
}

TEST_F(Classic, ClassicPaletteComesBackWithTheModesDefaults) {
    open_in({EGA, EGAHI});
    setpalette(BROWN, 6);
    setrgbpalette(EGA_BROWN, 0, 0, 0);
    graphdefaults();
    EXPECT_EQ(EGA_BROWN, graph::getpalette().colors[BROWN]);
    EXPECT_EQ(kShown[BROWN], ctx().colours.rgb()[BROWN]);
    setpalette(BROWN, 6);
    setgraphmode(EGALO);
    EXPECT_EQ(EGA_BROWN, graph::getpalette().colors[BROWN]);
}

TEST_F(Classic, OtherModelsAndDriverFilesKeepTheIdentityPalette) {
    const Mode others[] = {{CGA, CGAC1}, {CGA, CGAHI}, {EGA64, EGA64HI}, {EGAMONO, EGAMONOHI}, {6, 0}, {7, 0}};
    for (const Mode& m : others) {
        open_in(m);
        const graph::Palette p = graph::getpalette();
        for (int i = 0; i < p.size; ++i) EXPECT_EQ(i, p.colors[static_cast<std::size_t>(i)]) << m.driver << "/" << m.mode;
    }
    // A 16-colour mode of a driver file.
    coretest::TempDir dir;
    coretest::write_bytes(dir / "TMEM.BGI", coretest::driver_bytes("test", coretest::kMemoryDesc));
    start(dir.path(), "TMEM", 0);
    ASSERT_EQ(grOk, graphresult());
    ASSERT_EQ(15, getmaxcolor());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(i, getdefaultpalette()->colors[i]);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(kShown[c], ctx().colours.rgb()[static_cast<std::size_t>(c)]) << c;
    setrgbpalette(BROWN, 63, 0, 63);
    EXPECT_EQ((Rgb{255, 0, 255}), ctx().colours.rgb()[BROWN]);
}

}  // namespace
