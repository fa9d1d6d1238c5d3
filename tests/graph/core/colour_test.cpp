/*
 * Checks how a pixel value becomes a visible colour: the palette names a DAC register, the
 * register holds six-bit levels, and those are shown as eight-bit RGB. The fixture tests open a
 * test mode, change it through the public graph calls and read the outcome back through those
 * calls or the context's state. The tests of levels and registers work on the conversion code
 * directly, with no mode open. The last test leaves palettes aside for aspect ratio, write mode
 * and drawing colour.
 */
#include "fixture.h"

namespace {

using namespace coretest;
using graph::detail::Rgb;

class Colour : public Core {};

TEST_F(Colour, ModelsStartWithTheirOwnColoursAndAnIdentityPalette) {
    struct Model { int colours, palette_size; Rgb first, second, last; };
    const Model models[] = {
        {2, 2, {0, 0, 0}, {63, 63, 63}, {63, 63, 63}},
        {4, 4, {0, 0, 0}, {21, 63, 63}, {63, 63, 63}},
        {16, 16, {0, 0, 0}, {0, 0, 42}, {63, 63, 63}},
        {256, 16, {0, 0, 0}, {0, 0, 42}, {63, 63, 63}},
    };
    for (const Model& m : models) {
        graph::detail::open_test_mode(8, 8, m.colours);
        const graph::Palette p = graph::getpalette();
        EXPECT_EQ(m.palette_size, p.size);
        EXPECT_EQ(m.palette_size, graph::getpalettesize());
        for (int i = 0; i < p.size; ++i) EXPECT_EQ(i, p.colors[static_cast<std::size_t>(i)]);
        EXPECT_EQ(m.first, ctx().colours.dac()[0]);
        EXPECT_EQ(m.second, ctx().colours.dac()[1]);
        // The last palette colour sits at register colours - 1, but no higher than 15: 256 colours
        // give min(256, 16) - 1 = 15, and 2 colours give 1, the same register as the second.
        EXPECT_EQ(m.last, ctx().colours.dac()[static_cast<std::size_t>(std::min(m.colours, 16) - 1)]);
    }
    // 256 colours: a grey ramp and a colour cube after the first sixteen.
    EXPECT_EQ((Rgb{0, 0, 0}), ctx().colours.dac()[16]);
    EXPECT_EQ((Rgb{63, 63, 63}), ctx().colours.dac()[31]);
    EXPECT_EQ((Rgb{0, 0, 0}), ctx().colours.dac()[32]);
    // Registers 32 to 247 are 216 entries, a cube of 6 x 6 x 6 that runs from black to white.
    EXPECT_EQ((Rgb{63, 63, 63}), ctx().colours.dac()[247]);
}

TEST_F(Colour, RgbPaletteChangesHowAPixelValueLooks) {
    for (int colours : {2, 4, 16, 256}) {
        graph::detail::open_test_mode(8, 8, colours);
        const int v = colours - 1;
        // 63 + 64 = 127 keeps its low six bits, 63, which shows as 255; 32 shows as 130. Palettes
        // start as the identity, so register v is also what pixel value v shows.
        graph::setrgbpalette(v, 63 + 64, 0, 32);  // higher bits ignored
        EXPECT_EQ(0, graph::graphresult());
        EXPECT_EQ((Rgb{255, 0, 130}), ctx().colours.rgb()[static_cast<std::size_t>(v)]) << colours;
    }
    graph::setrgbpalette(256, 1, 1, 1);
    EXPECT_EQ(-11, graph::graphresult());
}

TEST(ColourLevels, SixBitLevelsRoundToTheNearestEightBitValue) {
    // The wanted value is level * 255 / 63, rounded. Level 12 gives 48.57, so 49, where a plain
    // shift by two would give 48; level 51 gives 206.43, so 206.
    struct { int level, want; } cases[] = {
        {0, 0}, {1, 4}, {12, 49}, {21, 85}, {32, 130}, {38, 154}, {42, 170}, {51, 206}, {63, 255},
        {64 + 32, 130},  // higher bits ignored
    };
    for (auto c : cases)
        EXPECT_EQ(c.want, graph::detail::level_to_8bit(static_cast<std::uint8_t>(c.level))) << c.level;
}

TEST(ColourRegisters, PixelValuesShowThroughThePaletteUpToSixteenThenStraight) {
    graph::detail::ColourRegisters regs;
    regs.reset(256);
    // No two registers get the same levels, so a lookup through the wrong one shows up. Register
    // 200, for example, holds 200 & 63 = 8, 200 >> 2 = 50 and 63 - 8 = 55.
    for (int i = 0; i < 256; ++i) regs.set_dac(i, i & 63, (i >> 2) & 63, 63 - (i & 63));
    regs.set_palette_entry(1, 200);  // pixel value 1 shows DAC register 200
    regs.set_palette_entry(3, 0x1FF);  // only the low byte names a register
    regs.set_palette_entry(15, 0);
    // Values below 16 go through the palette, so 3 shows register 0x1FF & 0xFF = 255 and 15 shows
    // register 0. From 16 on, the value is the register number itself.
    struct { int value, reg; } cases[] = {{0, 0}, {1, 200}, {2, 2}, {3, 255}, {15, 0}, {16, 16}, {200, 200}, {255, 255}};
    for (auto c : cases) {
        const Rgb& d = regs.dac()[static_cast<std::size_t>(c.reg)];
        const Rgb want{graph::detail::level_to_8bit(d[0]), graph::detail::level_to_8bit(d[1]),
                       graph::detail::level_to_8bit(d[2])};
        EXPECT_EQ(want, regs.rgb()[static_cast<std::size_t>(c.value)]) << "pixel value " << c.value;
    }
    // A 16-colour mode shows nothing for the values it cannot hold.
    regs.reset(16);
    EXPECT_EQ((Rgb{255, 255, 255}), regs.rgb()[15]);
    EXPECT_EQ((Rgb{0, 0, 0}), regs.rgb()[16]);
}

TEST(ColourRegisters, TheEgaSetStartsSixteenColoursWithTheClassicPaletteLookingTheSame) {
    const auto& ega = graph::detail::classic_ega_colours();
    // In this set the low three bits of a register number add 42 to a channel and the next three
    // add 21. Register 57 = 32 + 16 + 8 + 1 is therefore 21 in each channel plus 42 in blue: {21,
    // 21, 63}.
    struct Entry { int reg; Rgb rgb; };
    for (const Entry e : {Entry{0, {0, 0, 0}}, Entry{1, {0, 0, 42}}, Entry{6, {42, 42, 0}}, Entry{8, {0, 0, 21}},
                          Entry{20, {42, 21, 0}}, Entry{32, {21, 0, 0}}, Entry{56, {21, 21, 21}},
                          Entry{57, {21, 21, 63}}, Entry{62, {63, 63, 21}}, Entry{63, {63, 63, 63}}})
        EXPECT_EQ(e.rgb, ega[static_cast<std::size_t>(e.reg)]) << "register " << e.reg;

    graph::detail::ColourRegisters identity, classic;
    identity.reset(16);
    classic.reset(16, ega);
    EXPECT_EQ(graph::detail::kClassicEgaPalette, classic.palette().colors);
    EXPECT_EQ(graph::detail::kClassicEgaPalette, classic.start_palette().colors);
    EXPECT_EQ(identity.rgb(), classic.rgb());  // every pixel value shows as before
    // Pixel value 6 reaches its colour through register 20 here, so changing that register must
    // change value 6.
    classic.set_dac(20, 63, 0, 0);
    EXPECT_EQ((Rgb{255, 0, 0}), classic.rgb()[6]);

    // Only the EGA set itself, and only in 16 colours.
    auto almost = std::vector<Rgb>(ega.begin(), ega.end());
    // One level away from the EGA set is enough to lose the classic palette, so the start colours
    // are compared in full and the palette stays the identity.
    almost[63] = {63, 63, 62};
    for (auto [colours, start] : {std::pair{16, std::span<const Rgb>(almost)}, {256, std::span<const Rgb>(ega)},
                                  {4, std::span<const Rgb>(ega)}}) {
        graph::detail::ColourRegisters regs;
        regs.reset(colours, start);
        for (int i = 0; i < regs.palette().size; ++i) EXPECT_EQ(i, regs.palette().colors[static_cast<std::size_t>(i)]) << colours;
    }
}

TEST_F(Colour, BackgroundUsesThePaletteBeforeTheFirstSetbkcolor) {
    graph::detail::open_test_mode(8, 8, 16);
    graph::setpalette(3, 40);
    graph::setbkcolor(3);
    EXPECT_EQ(3, graph::getbkcolor());
    EXPECT_EQ(40, graph::getpalette().colors[0]);
    graph::setpalette(3, 50);  // later changes do not move the background's source
    graph::setbkcolor(3);
    EXPECT_EQ(40, graph::getpalette().colors[0]);
    // Entry 0 itself holds 40 by now. Getting 0 back shows that the source is the palette as it
    // stood before the first setbkcolor, not the live one.
    graph::setbkcolor(0);
    EXPECT_EQ(0, graph::getpalette().colors[0]);
    graph::setbkcolor(16);
    EXPECT_EQ(-11, graph::graphresult());
    // The refused call leaves the background at 0, as set just before.
    EXPECT_EQ(0, graph::getbkcolor());

    graph::detail::open_test_mode(8, 8, 256);
    graph::setbkcolor(200);  // beyond the palette: the DAC register itself
    EXPECT_EQ(200, graph::getpalette().colors[0]);
    EXPECT_EQ(200, ctx().colours.dac_register(0));
    EXPECT_EQ(100, ctx().colours.dac_register(100));
}

TEST_F(Colour, PaletteRegisters) {
    graph::detail::open_test_mode(8, 8, 16);
    graph::setpalette(15, 255);
    graph::setpalette(1, 64);
    EXPECT_EQ(0, graph::graphresult());
    EXPECT_EQ(255, graph::getpalette().colors[15]);
    EXPECT_EQ(64, ctx().colours.dac_register(1));
    // Index and colour are tested one step outside 0 to 15 and 0 to 255. Here -1 is an error,
    // while setallpalette below takes it as "keep this entry".
    for (auto [i, c] : {std::pair{16, 1}, {-1, 1}, {1, 256}, {1, -1}}) {
        graph::setpalette(i, c);
        EXPECT_EQ(-11, graph::graphresult()) << i << "," << c;
    }
    graph::Palette p{16, {}};
    p.colors.fill(-1);  // -1 keeps a register
    p.colors[2] = 9;
    graph::setallpalette(p);
    EXPECT_EQ(9, graph::getpalette().colors[2]);
    EXPECT_EQ(255, graph::getpalette().colors[15]);
    p.colors[3] = 300;  // one bad entry: nothing changes
    // This entry is valid and follows the bad one. It would turn 4 into 1 if the call skipped just
    // the bad entry instead of refusing the whole palette.
    p.colors[4] = 1;
    graph::setallpalette(p);
    EXPECT_EQ(-11, graph::graphresult());
    EXPECT_EQ(4, graph::getpalette().colors[4]);
    // Defaults again after setgraphmode.
    graph::setgraphmode(0);
    // Entry 1 was set to 64 above, so reading 1 means the identity palette is back.
    EXPECT_EQ(1, graph::getpalette().colors[1]);
}

TEST_F(Colour, WriteModeAndAspect) {
    graph::detail::open_test_mode(8, 8, 16, 1, 8333, 10000);
    int x = 0, y = 0;
    graph::getaspectratio(x, y);
    EXPECT_EQ(8333, x);
    EXPECT_EQ(10000, y);
    graph::setaspectratio(0, 5);
    EXPECT_EQ(-11, graph::graphresult());
    graph::setaspectratio(65535, 1);
    graph::getaspectratio(x, y);
    EXPECT_EQ(65535, x);
    // The low three bits choose the mode: 8 * 5 + 1 = 41 leaves 1, exclusive-or, and 8 * 31 = 248
    // leaves 0, copy. A remainder of 3 is refused and the mode stays as it was.
    graph::setwritemode(8 * 5 + 1);  // option code 5, exclusive-or
    EXPECT_EQ(graph::detail::WriteMode::Xor, ctx().draw.write_mode());
    graph::setwritemode(8 * 31);
    EXPECT_EQ(graph::detail::WriteMode::Copy, ctx().draw.write_mode());
    graph::setwritemode(3);
    EXPECT_EQ(-11, graph::graphresult());
    EXPECT_EQ(graph::detail::WriteMode::Copy, ctx().draw.write_mode());
    // The drawing colour is kept modulo the 16 colours: 0x13 = 19 becomes 3.
    graph::setcolor(0x13);
    EXPECT_EQ(3, graph::getcolor());
}

}  // namespace
