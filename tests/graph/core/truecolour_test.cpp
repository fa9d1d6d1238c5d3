// Colours in both pixel widths: a colour set, drawn, read back with
// getpixel, through an image and through an image file; COLOR values in
// palette modes; the true-colour background and palette.
#include "fixture.h"

#include <string>
#include <vector>

namespace {

using namespace coretest;

constexpr int kOrange = graph::kRgbFlag | 0x0080FF;  // COLOR(255, 128, 0)
constexpr int kOdd = graph::kRgbFlag | 0x030201;     // COLOR(1, 2, 3)

class TrueColour : public Core {};

enum class Mode { Palette16, Palette256, True };

void open(Mode m) {
    if (m == Mode::True) graph::detail::open_test_true_colour(64, 32);
    else graph::detail::open_test_mode(64, 32, m == Mode::Palette16 ? 16 : 256, 2);
}

TEST_F(TrueColour, ColoursRoundTripThroughPixelsImagesAndFiles) {
    TempDir dir;
    struct Case {
        Mode mode;
        int given;
        int pixel;  // what getpixel gives after drawing it
    };
    const Case cases[] = {
        {Mode::True, 4, 4},                          // a classic number stays one
        {Mode::True, 20, 4},                         // numbers wrap into the sixteen
        {Mode::True, kOrange, kOrange},              // a colour of its own
        {Mode::True, kOdd, kOdd},
        {Mode::True, graph::kRgbFlag | 0xAA0000, 1},  // COLOR(0, 0, 170) is BLUE
        {Mode::Palette16, 4, 4},
        {Mode::Palette16, kOrange, 6},   // nearest of the sixteen: brown (a tie with light red, the lower wins)
        {Mode::Palette16, graph::kRgbFlag | 0xFFFFFF, 15},
        {Mode::Palette256, kOdd, 0},     // black is nearest
        {Mode::Palette256, graph::kRgbFlag | 0x7F7F7F, 24},  // on the grey ramp: 134, 134, 134
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.mode)) + " / " + std::to_string(c.given);
        open(c.mode);
        graph::setcolor(c.given);
        // getcolor gives back what was set (numbers modulo the colours).
        const bool rgb = (c.given & graph::kRgbFlag) == graph::kRgbFlag;
        EXPECT_EQ(rgb ? c.given : c.given & 15, graph::getcolor()) << what;
        graph::putpixel(1, 1, c.given);
        graph::line(3, 1, 5, 1);
        graph::setfillstyle(1, c.given);
        EXPECT_EQ(c.given, graph::getfillsettings().color) << what;
        graph::bar(7, 1, 8, 2);
        for (int x : {1, 3, 5, 7, 8}) EXPECT_EQ(c.pixel, graph::getpixel(x, 1)) << what << " at " << x;
        // The colour shown is the one getpixel's value stands for.
        const auto& shown = ctx().colours.rgb()[static_cast<std::size_t>(c.pixel & 255)];
        EXPECT_EQ(c.mode == Mode::True ? graph::converttorgb(c.pixel) : shown[0] | shown[1] << 8 | shown[2] << 16,
                  graph::getdisplaycolor(c.given))
            << what;

        std::vector<std::uint8_t> img(graph::imagesize(0, 0, 9, 2));
        graph::getimage(0, 0, 9, 2, img);
        for (int op : {0, 1, 2, 3, 4}) graph::putimage(20, 10 + 3 * op, img, op);
        EXPECT_EQ(c.pixel, graph::getpixel(21, 11)) << what << " copy";
        EXPECT_EQ(c.pixel, graph::getpixel(21, 17)) << what << " or over black";
        EXPECT_EQ(0, graph::getpixel(21, 20)) << what << " and with black";

        const std::string file = dir / "round.png";
        ASSERT_EQ(0, graph::writeimagefile(file, 0, 0, 9, 2));
        graph::cleardevice();
        ASSERT_EQ(0, graph::readimagefile(file, 30, 0, 39, 2));
        EXPECT_EQ(c.pixel, graph::getpixel(31, 1)) << what << " file";
        EXPECT_EQ(0, graph::graphresult()) << what;
    }
}

TEST_F(TrueColour, BackgroundIsWhatClearingDrawsAndDrawnPixelsStay) {
    open(Mode::True);
    graph::putpixel(2, 2, 14);
    graph::setbkcolor(kOrange);
    EXPECT_EQ(kOrange, graph::getbkcolor());
    EXPECT_EQ(14, graph::getpixel(2, 2));
    EXPECT_EQ(0, graph::getpixel(3, 3));
    graph::setfillstyle(2, 9);  // lines: clear rows in the background
    graph::bar(10, 0, 20, 7);
    EXPECT_EQ(9, graph::getpixel(10, 0));
    EXPECT_EQ(kOrange, graph::getpixel(10, 2));
    graph::cleardevice();
    EXPECT_EQ(kOrange, graph::getpixel(2, 2));
    graph::setviewport(40, 0, 50, 10, true);
    graph::setbkcolor(1);
    graph::clearviewport();
    EXPECT_EQ(1, graph::getpixel(0, 0));
    EXPECT_EQ(0, graph::graphresult());
}

TEST_F(TrueColour, PaletteChangesWhatNumbersDrawFromThenOn) {
    open(Mode::True);
    graph::putpixel(0, 0, 4);  // red: (170, 0, 0)
    graph::setpalette(4, 2);   // red now shows the green register
    EXPECT_EQ(graph::kRgbFlag | 0x0000AA, graph::getpixel(0, 0));  // no longer one of the sixteen
    EXPECT_EQ(170, graph::converttorgb(graph::getpixel(0, 0)) & 0xFF);
    graph::putpixel(1, 0, 4);
    EXPECT_EQ(2, graph::getpixel(1, 0));  // green's own number comes first
    graph::setrgbpalette(2, 63, 0, 63);
    EXPECT_EQ(graph::rgbcolor(255, 0, 255), 2);
    EXPECT_EQ(graph::kRgbFlag | 0x00AA00, graph::getpixel(1, 0));
}

TEST_F(TrueColour, ColorGivesTheClassicNumberForTheSixteenOnly) {
    struct { int r, g, b, want; } cases[] = {
        {0, 0, 0, 0}, {0, 0, 170, 1}, {170, 85, 0, 6}, {255, 255, 255, 15},
        {255, 128, 0, kOrange}, {1, 2, 3, kOdd}, {256 + 1, 2, 3, kOdd},  // higher bits dropped
    };
    for (auto c : cases) EXPECT_EQ(c.want, graph::rgbcolor(c.r, c.g, c.b)) << c.r << " " << c.g << " " << c.b;
    EXPECT_EQ(0x0080FF, graph::converttorgb(kOrange));
    EXPECT_EQ(0xFFFFFF, graph::converttorgb(15));
}

TEST_F(TrueColour, ImagesOfTheOtherWidthAreRefused) {
    open(Mode::True);
    std::vector<std::uint8_t> img(graph::imagesize(0, 0, 3, 3));
    graph::getimage(0, 0, 3, 3, img);
    EXPECT_EQ(6u + 4u * 4u * 4u, img.size());
    // A rectangle whose 32-bit image is more than an unsigned counts.
    EXPECT_EQ(0u, graph::imagesize(0, 0, 40000, 40000));
    EXPECT_EQ(-11, graph::graphresult());
    open(Mode::Palette16);
    graph::putimage(0, 0, img, 0);
    EXPECT_EQ(-11, graph::graphresult());
    // And the other way: a 16-colour sprite 8 wide, the shape putimage
    // takes its short way for, by copy and by exclusive or.
    graph::setfillstyle(1, 14);
    graph::bar(0, 0, 7, 3);
    std::vector<std::uint8_t> sprite(graph::imagesize(0, 0, 7, 3));
    graph::getimage(0, 0, 7, 3, sprite);
    open(Mode::True);
    for (int op : {0, 1}) {
        graph::putimage(8, 8, sprite, op);
        EXPECT_EQ(-11, graph::graphresult()) << op;
        EXPECT_EQ(0, graph::getpixel(8, 8)) << op;
    }
}

}  // namespace
