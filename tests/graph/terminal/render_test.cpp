// The terminal renderer and what it reads of a terminal: the picture's
// place in the cells, each protocol's bytes decoded back into pixels, and
// the environment and the answers that choose the protocol.
#include "device/terminal/detect.h"
#include "device/terminal/render.h"

#include "frames.h"
#include "scene.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace graph::detail::terminal;

// The scene in WIN16's 640 x 480 mode, as the device is handed it.
struct Scene {
    graph::detail::RgbTable colours{};
    std::vector<std::uint8_t> pixels;
    Scene() {
        graph::detail::open_test_mode(640, 480, 16, 2);
        terminal_test::draw_scene();
        const graph::detail::Frame& shown = *graph::detail::memory_frame();
        colours = *shown.rgb;
        pixels.assign(shown.pixels, shown.pixels + 640 * 480);
        graph::closegraph();
    }
    Picture picture() const { return {pixels.data(), 640, 480, 640, &colours}; }
};

struct FitCase {
    const char* what;
    int width, height, xasp, yasp;
    Screen screen;
    Protocol protocol;
    Layout expected;
};

TEST(TerminalFit, KeepsTheAspectRatioWithinACellAndOffTheLastRowForImages) {
    const FitCase cases[] = {
        // 640 x 480 into 80 x 24 rows of 8 x 16 (the last row left free): 64 x 24.
        {"4:3 sixel", 640, 480, 10000, 10000, {80, 25, 8, 16}, Protocol::Sixel, {8, 0, 64, 24, 8, 16, 512, 384}},
        {"4:3 kitty", 640, 480, 10000, 10000, {80, 25, 8, 16}, Protocol::Kitty, {8, 0, 64, 24, 8, 16, 512, 384}},
        // Symbols may use every row: 400 / 480 of 640 pixels is 66.7 columns.
        {"4:3 symbols", 640, 480, 10000, 10000, {80, 25, 8, 16}, Protocol::Symbols, {6, 0, 67, 25, 8, 16, 536, 400}},
        // A wide screen: the height decides and the picture is centred.
        {"wide", 640, 480, 10000, 10000, {200, 50, 10, 20}, Protocol::Kitty, {34, 0, 131, 49, 10, 20, 1310, 980}},
        // A tall one: the width decides.
        {"tall", 640, 480, 10000, 10000, {40, 60, 10, 20}, Protocol::Iterm, {0, 22, 40, 15, 10, 20, 400, 300}},
        // Non-square pixels: 720 x 348 shown as its monitor did, 4:3.
        {"aspect", 720, 348, 6444, 10000, {100, 41, 8, 16}, Protocol::Kitty, {0, 1, 100, 38, 8, 16, 800, 608}},
        // Sixel images are whole bands of six pixels: 23 rows of 20 is 460, 456 drawn.
        {"bands", 640, 480, 10000, 10000, {80, 24, 10, 20}, Protocol::Sixel, {9, 0, 61, 23, 10, 20, 610, 456}},
        // The smallest terminal still gets a picture.
        {"one cell", 640, 480, 10000, 10000, {1, 1, 8, 16}, Protocol::Sixel, {0, 0, 1, 1, 8, 16, 8, 12}},
    };
    for (const FitCase& c : cases) {
        const Layout l = fit(c.width, c.height, c.xasp, c.yasp, c.screen, c.protocol);
        EXPECT_EQ(c.expected, l) << c.what << ": got col " << l.col << " row " << l.row << ", " << l.cols
                                 << " x " << l.rows << " cells, " << l.width << " x " << l.height << " pixels";
    }
}

// Cells of 16 x 40 pixels: the 640 x 480 scene twice as large, 80 x 24 cells.
const Screen kTwice{80, 25, 16, 40};

TEST(TerminalRender, SixelFrameDecodesToTheSceneScaled) {
    const Scene scene;
    Renderer r(Protocol::Sixel, CellColours::Direct);
    const Layout l = fit(640, 480, 10000, 10000, kTwice, Protocol::Sixel);
    const std::string bytes = r.render(scene.picture(), l);
    EXPECT_TRUE(bytes.starts_with("\x1b[1;1H\x1bP")) << bytes.substr(0, 20);
    const auto images = frames::sixel_images(bytes);
    ASSERT_EQ(1u, images.size());
    golden::Image got;
    std::string error;
    ASSERT_TRUE(frames::decode_sixel(images[0], got, error)) << error;
    EXPECT_EQ(1280, got.width);
    EXPECT_EQ(960, got.height);
    // Sixel colours are percentages: within 2 of 255.
    EXPECT_LE(frames::max_difference(frames::expected_scene(1280, 960), got), 2);
}

TEST(TerminalRender, KittyFrameCarriesTheExactPixelsAsOneReplacedImage) {
    const Scene scene;
    Renderer r(Protocol::Kitty, CellColours::Direct);
    const Layout l = fit(640, 480, 10000, 10000, kTwice, Protocol::Kitty);
    for (int frame = 0; frame < 2; ++frame) {  // a canvas kept from frame to frame
        const auto images = frames::kitty_images(r.render(scene.picture(), l));
        ASSERT_EQ(1u, images.size());
        const frames::KittyImage& k = images[0];
        EXPECT_EQ(l.width, k.width);
        EXPECT_EQ(l.height, k.height);
        EXPECT_EQ(l.cols, k.cols);
        EXPECT_EQ(l.rows, k.rows);
        EXPECT_NE(std::string::npos, k.keys.find("i=1")) << k.keys;  // replaces the one before
        EXPECT_NE(std::string::npos, k.keys.find("q=2")) << k.keys;  // no answers on the keyboard
        ASSERT_EQ(static_cast<std::size_t>(k.width) * static_cast<std::size_t>(k.height) * 4, k.rgba.size());
        EXPECT_EQ(0, frames::max_difference(frames::expected_scene(k.width, k.height), frames::rgb_of(k)));
    }
}

// Smaller than the mode: one-pixel lines that sampling would skip (every
// fifth column from the third, at 4/5 of the size) still show, dimmer.
TEST(TerminalRender, ReducedPictureKeepsThinLines) {
    graph::detail::RgbTable colours{};
    colours[1] = {255, 255, 255};
    std::vector<std::uint8_t> pixels(640 * 480, 0);
    for (int y = 0; y < 480; ++y)
        for (int x = 2; x < 640; x += 5) pixels[static_cast<std::size_t>(y * 640 + x)] = 1;
    Renderer r(Protocol::Kitty, CellColours::Direct);
    const Layout l = fit(640, 480, 10000, 10000, {80, 25, 8, 16}, Protocol::Kitty);
    ASSERT_EQ(512, l.width);
    const auto images = frames::kitty_images(r.render({pixels.data(), 640, 480, 640, &colours}, l));
    ASSERT_EQ(1u, images.size());
    const golden::Image got = frames::rgb_of(images[0]);
    const std::size_t middle = static_cast<std::size_t>(got.height / 2) * static_cast<std::size_t>(got.width);
    for (int x = 2; x < 640; x += 5) {
        int brightest = 0;
        for (int X = x * 512 / 640 - 1; X <= x * 512 / 640 + 1; ++X)
            if (X >= 0 && X < got.width) brightest = std::max<int>(brightest, got.rgb[(middle + static_cast<std::size_t>(X)) * 3]);
        EXPECT_GE(brightest, 48) << "the line at x = " << x << " is gone";
    }
}

TEST(TerminalRender, ItermFrameIsOneInlineImageOfTheLayoutsCells) {
    const Scene scene;
    Renderer r(Protocol::Iterm, CellColours::Direct);
    const Layout l = fit(640, 480, 10000, 10000, {80, 25, 8, 16}, Protocol::Iterm);
    const std::string bytes = r.render(scene.picture(), l);
    EXPECT_TRUE(bytes.starts_with("\x1b[1;9H\x1b]1337;File=inline=1;width=64;height=24;")) << bytes.substr(0, 60);
    EXPECT_TRUE(bytes.ends_with("\a"));
}

TEST(TerminalRender, SymbolRowsArePlacedOneByOneWithoutLineFeeds) {
    const Scene scene;
    for (CellColours colours : {CellColours::Direct, CellColours::Indexed256, CellColours::Indexed16}) {
        Renderer r(Protocol::Symbols, colours);
        const Layout l = fit(640, 480, 10000, 10000, {80, 25, 8, 16}, Protocol::Symbols);
        const std::string bytes = r.render(scene.picture(), l);
        EXPECT_EQ(std::string::npos, bytes.find('\n'));
        // Each row starts with "CSI row ; col H" of its own place.
        int rows = 0;
        for (std::size_t at = 0; (at = bytes.find("\x1b[", at)) != std::string::npos; at += 2) {
            int row = 0, col = 0, used = 0;
            if (std::sscanf(bytes.c_str() + at, "\x1b[%d;%dH%n", &row, &col, &used) != 2 || used == 0) continue;
            EXPECT_EQ(l.row + rows + 1, row);
            EXPECT_EQ(l.col + 1, col);
            ++rows;
        }
        EXPECT_EQ(l.rows, rows);
        // The cells' colours as the depth allows: direct, 256 or the 16 base ones.
        const char* colour = colours == CellColours::Direct       ? "38;2;"
                             : colours == CellColours::Indexed256 ? "38;5;"
                                                                  : "\x1b[3";
        EXPECT_NE(std::string::npos, bytes.find(colour)) << static_cast<int>(colours);
    }
}

TEST(TerminalDetect, EnvironmentNamesTheProtocolsTheDatabaseKnows) {
    struct Case {
        std::vector<std::string> env;
        bool sixel, kitty, iterm;
        CellColours colours;
    };
    const Case cases[] = {
        {{"TERM=xterm-kitty"}, false, true, false, CellColours::Direct},
        {{"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app"}, false, false, true, CellColours::Direct},
        {{"TERM=foot"}, true, false, false, CellColours::Indexed256},
        {{"TERM=xterm"}, false, false, false, CellColours::Indexed256},
        {{"TERM=xterm", "COLORTERM=truecolor"}, false, false, false, CellColours::Direct},
        {{"TERM=linux"}, false, false, false, CellColours::Indexed16},
    };
    for (const Case& c : cases) {
        std::vector<std::string> store = c.env;
        std::vector<char*> envp;
        for (std::string& e : store) envp.push_back(e.data());
        envp.push_back(nullptr);
        const Capabilities got = from_environment(envp.data());
        const std::string what = testing::PrintToString(c.env);
        EXPECT_EQ(c.sixel, got.sixel) << what;
        EXPECT_EQ(c.kitty, got.kitty) << what;
        EXPECT_EQ(c.iterm, got.iterm) << what;
        EXPECT_EQ(c.colours, got.colours) << what;
    }
}

TEST(TerminalDetect, AnswersAreReadOnlyInTheirOwnShape) {
    EXPECT_EQ(true, sixel_in_attributes("?62;4;22c"));
    EXPECT_EQ(true, sixel_in_attributes("?63;1;2;4c"));
    EXPECT_EQ(false, sixel_in_attributes("?62;22c"));
    EXPECT_EQ(false, sixel_in_attributes("?4;6c"));  // 4 first is the terminal's class
    EXPECT_EQ(false, sixel_in_attributes("?6c"));
    for (std::string_view other : {"62;4c", "?62;4R", "1;2R", "?62;x4c", "?c", "6;16;8t", ""})
        EXPECT_FALSE(sixel_in_attributes(other)) << other;

    const auto cell = cell_size_reply("6;20;10t");
    ASSERT_TRUE(cell);
    EXPECT_EQ(10, cell->width);
    EXPECT_EQ(20, cell->height);
    const auto area = area_size_reply("4;480;800t");
    ASSERT_TRUE(area);
    EXPECT_EQ(800, area->width);
    EXPECT_EQ(480, area->height);
    for (std::string_view other : {"4;480;800t", "6;20t", "6;0;10t", "6;20;10;1t", "6;20;10R", "?6;20;10t"})
        EXPECT_FALSE(cell_size_reply(other)) << other;
    EXPECT_FALSE(area_size_reply("6;20;10t"));
}

TEST(TerminalDetect, TheSettingWinsThenTheImageProtocolsThenSymbols) {
    Capabilities none, kitty, sixel;
    kitty.kitty = true;
    sixel.sixel = true;
    EXPECT_EQ(Protocol::Symbols, choose_protocol("symbols", kitty, true));
    EXPECT_EQ(Protocol::Iterm, choose_protocol("ITERM", none, false));
    EXPECT_EQ(Protocol::Kitty, choose_protocol("", kitty, true));
    EXPECT_EQ(Protocol::Sixel, choose_protocol("", sixel, false));
    EXPECT_EQ(Protocol::Sixel, choose_protocol("", none, true));
    EXPECT_EQ(Protocol::Symbols, choose_protocol("", none, false));
    for (Protocol p : {Protocol::Symbols, Protocol::Sixel, Protocol::Kitty, Protocol::Iterm})
        EXPECT_EQ(p, protocol_named(protocol_name(p)));
    EXPECT_FALSE(protocol_named("sixels"));
}

}  // namespace
