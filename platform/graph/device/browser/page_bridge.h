// What the program and the page (web/page.js) say to each other. The page
// draws, sounds and reads events only while the program waits, so every
// call here returns at once; pump() is where the program waits.
#pragma once

#include <cstdint>

namespace graph::detail::page {

// The picture of one animation frame, read by the page from the program's
// memory: width x height pixels as the page holds them, drawn into the
// rectangle (x, y, w, h) of the canvas through a first whole-factor step
// of kx, ky (sharp_scale.h). A pixel is `pixel_bytes` bytes: 1, a value of
// `palette`; 4, bytes R, G, B and one to leave out, its own colour. The
// palette is 256 words of bytes R, G, B, 255. `serial` moves on whenever
// the pixels change, `palette_serial` whenever the palette does, so a
// palette change alone asks the page for no new pixels.
struct Picture {
    const std::uint8_t* pixels;
    std::int32_t width, height;
    std::int32_t x, y, w, h;
    std::int32_t kx, ky;
    std::uint32_t serial;
    std::int32_t pixel_bytes;
    const std::uint32_t* palette;
    std::uint32_t palette_serial;
};

// A new picture waits: the page draws it at its next animation frame.
void frame_waiting();
// Shows or hides the canvas (graphics mode or text mode); `fullscreen` asks
// for the whole screen, which the browser grants only after a key or click.
void show_canvas(bool shown, bool fullscreen);
// The screen the page is on, in the page's pixels (false where there is
// none, as under node).
bool screen_size(int& width, int& height);
// The page's title (initwindow's window title).
void set_title(const char* title);
// A tone of hz hertz, or silence.
void tone(unsigned hz);
void silence();

// Lets the page run (draw, take events) when the program has not let it for
// about a frame; called at every look for a key.
void pump();
// Lets the page run for ms milliseconds (0: one turn of its event loop).
void wait(unsigned ms);

}  // namespace graph::detail::page
