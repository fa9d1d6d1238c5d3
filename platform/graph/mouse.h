// The mouse of the graphics window, in the open mode's own coordinates:
// where it is, and the latest event of each kind not yet taken. The window
// device reports; the mouse entry points of graph.h read.
#pragma once

namespace graph::detail::mouse {

// Kinds of events, numbered as the classroom interface numbers them.
enum : int {
    kMove = 0x0200,
    kLeftDown = 0x0201, kLeftUp = 0x0202,
    kRightDown = 0x0204, kRightUp = 0x0205,
    kMiddleDown = 0x0207, kMiddleUp = 0x0208,
};

// An event at (x, y); a move event also moves the position.
void report(int kind, int x, int y);
// Forgets every event and puts the position at (0, 0) (a new window).
void reset();

// Where the pointer at (wx, wy) of an output whose picture lies in the
// rectangle (rx, ry, rw, rh) is on a mode of width x height pixels,
// clamped to the mode.
void to_mode(int wx, int wy, int rx, int ry, int rw, int rh, int width, int height, int& x, int& y);

}  // namespace graph::detail::mouse
