// Counting the display pages: a pixel drawn on a page that is not a page of
// its own shows up on an earlier one.
#include "kaleido.h"

#include "graph.h"

std::int16_t CountPages() {
    int i = 0;
    bool alias = false;
    do {
        graph::setactivepage(i);
        graph::putpixel(0, 0, 0);
        ++i;
        graph::setactivepage(i);
        graph::putpixel(0, 0, MaxColor);
        alias = false;
        for (int j = 0; j < i; ++j) {
            graph::setactivepage(j);
            if (!alias) alias = graph::getpixel(0, 0) != 0;
        }
    } while (!alias && i < 256);
    for (int j = i - 1; j >= 0; --j) {
        graph::setactivepage(j);
        graph::putpixel(0, 0, 0);
    }
    return static_cast<std::int16_t>(i);
}
