// conio's output while graphics is shown, as the BIOS teletype drew it:
// cells of 8 x 8 pixels on the visual page, the 8x8 font in the text
// colour on colour 0, scrolling moving the page's pixels. It draws through
// the graphics library's own calls, and puts back every setting it changes.
#pragma once

#include "graph.h"
#include "text_window.h"

#include <array>
#include <cstdint>

namespace classic::conio {

// The visual page as a surface of cells. While one lives the library draws
// on the visual page over the whole screen; the program's active page,
// viewport, position, colour, fill and text settings and pending result
// come back when it goes.
class GraphicsPage final : public console::text::Surface {
public:
    static constexpr int kCell = 8;

    GraphicsPage();
    ~GraphicsPage() override;
    GraphicsPage(const GraphicsPage&) = delete;
    GraphicsPage& operator=(const GraphicsPage&) = delete;

    int cols() const override { return width_ / kCell; }
    int rows() const override { return height_ / kCell; }
    void put(int x, int y, console::text::Cell c) override;
    void fill(const console::text::Rect& r, console::text::Cell c) override;
    void scroll(const console::text::Rect& r, int lines, console::text::Cell blank) override;

private:
    // The text colour as a pixel value of the mode.
    int colour_of(console::text::Attribute attr) const;
    void clear_pixels(int left, int top, int right, int bottom);

    int width_ = 0, height_ = 0, colours_ = 16;
    int active_ = 0, visual_ = 0, result_ = 0;
    graph::ViewPort viewport_{};
    int x_ = 0, y_ = 0, colour_ = 0;
    graph::FillSettings fill_{};
    std::array<std::uint8_t, 8> user_fill_{};
    graph::TextSettings text_{};
};

// The window and cursor on the graphics page: the whole page, cursor home,
// whenever a mode (or a page of another size) has started since the last
// call. Only while graphics is shown.
console::text::TextWindow& graphics_window();
// The graphics page's size in cells.
int graphics_cols();
int graphics_rows();

}  // namespace classic::conio
