// The picture the terminal tests show: large flat areas in every colour of a
// 16-colour mode, a frame at the edges and a few curves, so a frame that went
// through scaling and an image protocol can still be compared pixel by pixel.
#pragma once

#include "graph.h"

namespace terminal_test {

inline void draw_scene() {
    using namespace graph;
    const int w = getmaxx() + 1, h = getmaxy() + 1;
    setcolor(15);
    rectangle(0, 0, w - 1, h - 1);
    for (int i = 0; i < 16; ++i) {
        setfillstyle(1, i);
        bar(16 + i * (w - 32) / 16, h / 10, 16 + (i + 1) * (w - 32) / 16 - 4, h / 2);
    }
    setcolor(14);
    setfillstyle(1, 4);
    fillellipse(w / 3, h * 3 / 4, w / 8, h / 8);
    setcolor(10);
    circle(w * 2 / 3, h * 3 / 4, h / 6);
}

}  // namespace terminal_test
