// What the program and the page (web/page.js) say to each other. The page
// draws, sounds and reads events only while the program waits, so every
// call here returns at once; pump() is where the program waits.
#pragma once

#include <cstdint>

namespace graph::detail::page {

// The picture of one animation frame, read by the page from the program's
// memory: width x height RGBA pixels, drawn into the rectangle (x, y, w, h)
// of the canvas through a first whole-factor step of kx, ky (sharp_scale.h).
// `serial` moves on whenever the pixels change.
struct Picture {
    const std::uint32_t* rgba;
    std::int32_t width, height;
    std::int32_t x, y, w, h;
    std::int32_t kx, ky;
    std::uint32_t serial;
};

// A new picture waits: the page draws it at its next animation frame.
void frame_waiting();
// Shows or hides the canvas (graphics mode or text mode); `fullscreen` asks
// for the whole screen, which the browser grants only after a key or click.
void show_canvas(bool shown, bool fullscreen);
// A tone of hz hertz, or silence.
void tone(unsigned hz);
void silence();

// Lets the page run (draw, take events) when the program has not let it for
// about a frame; called at every look for a key.
void pump();
// Lets the page run for ms milliseconds (0: one turn of its event loop).
void wait(unsigned ms);

}  // namespace graph::detail::page
