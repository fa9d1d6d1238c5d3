// Turning a frame into what a terminal shows: where the picture goes in the
// terminal's cells, and the bytes that draw it there, made by libchafa.
// Plain values in, bytes out: no terminal, no library state, so tests and
// benchmarks call it directly.
#pragma once

#include "../../rgb.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace graph::detail::terminal {

// How the picture reaches the terminal: images in one of three protocols, or
// coloured character cells, which every terminal shows.
enum class Protocol : std::uint8_t { Symbols, Sixel, Kitty, Iterm };

// The protocol a settings value names ("sixel", "kitty", "iterm", "symbols",
// any case), and the other way round.
std::optional<Protocol> protocol_named(std::string_view name);
const char* protocol_name(Protocol protocol);

// The colours character cells can have.
enum class CellColours : std::uint8_t { Direct, Indexed256, Indexed16 };

// A frame as a device is handed it: pixel values and the colour each shows.
struct Picture {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t stride = 0;
    const RgbTable* colours = nullptr;
};

// The terminal's text area and the size of one cell in pixels.
struct Screen {
    int cols = 80, rows = 24;
    int cell_w = 8, cell_h = 16;
};

// Where the picture goes: a rectangle of cells counted from 0 at the top
// left, the size of a cell, and the image's size in pixels.
struct Layout {
    int col = 0, row = 0, cols = 1, rows = 1;
    int cell_w = 8, cell_h = 16;
    int width = 8, height = 16;
    bool operator==(const Layout&) const = default;
};

// The largest picture that fits the screen, centred, that keeps the mode's
// aspect ratio (xasp/yasp as the driver gives it) to within a cell. Images
// keep off the last row: a terminal scrolls when one touches it. Sixel
// images are a whole number of six-pixel bands high.
Layout fit(int width, int height, int xasp, int yasp, const Screen& screen, Protocol protocol);

// The picture scaled to width x height by taking, for each output pixel, the
// source pixel under its centre; 4 bytes (RGBA, opaque) a pixel.
void scale_nearest(const Picture& picture, int width, int height, std::uint8_t* rgba);

// Makes the bytes that draw frames with libchafa, keeping its objects from
// frame to frame while the layout stays.
class Renderer {
public:
    Renderer(Protocol protocol, CellColours colours);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The bytes that draw `picture` at `layout`, cursor moves included.
    // Images are scaled sharply: pixels repeated a whole number of times to
    // the layout's size or just above it, then reduced smoothly by chafa.
    std::string render(const Picture& picture, const Layout& layout);

private:
    struct Chafa;
    std::unique_ptr<Chafa> chafa_;
};

}  // namespace graph::detail::terminal
