/*
 * Swaps pure black and pure white in a colour table, in place.
 */
#include "paper.h"

namespace graph::detail {

void print_on_paper(RgbTable& colours) {
    constexpr Rgb black{0, 0, 0}, white{255, 255, 255};
    for (Rgb& c : colours) {
        // The else keeps a black just made white from turning back.
        if (c == black) c = white;
        else if (c == white) c = black;
    }
}

}  // namespace graph::detail
