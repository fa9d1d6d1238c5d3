// The trail walk of the flood fill page, written out from its rules, for
// comparison with what the page does: the getpixel and putpixel calls it
// makes, as the trace writes them. An independent reference on purpose (the
// test's oracle): written from the rules, not from the page's code, so that a
// fault in the page cannot hide in a shared copy. Only the random numbers
// come from the program's own generator.
#pragma once

#include "page_harness.h"
#include "page_trace.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace floodtrail {

using pagetest::Call;
using pagetest::Rng;

struct TrailRun {
    std::vector<std::string> lines;  // getpixel and putpixel, in call order
    int passes = 0;
    bool ended = false;     // backed up past its first entry (not stopped by a key)
    bool shifted = false;   // the history dropped its oldest entry at least once
    int other_colours = 0;  // pixels read that were neither 0 nor the trail colour
    int backups = 0;
};

// W, H: the viewport's x2 - x1 and y2 - y1 (pixels 0..W, 0..H, all 0 at the
// start). `colours`: the mode's number of colours (pixel values are kept
// modulo it). Stops after `key_after` passes, as a key waiting then would.
inline TrailRun SimulateTrail(int W, int H, int sx, int sy, int colour, int colours,
                              std::uint32_t seed, int key_after) {
    TrailRun run;
    std::vector<int> page(static_cast<std::size_t>((W + 1) * (H + 1)), 0);
    auto at = [&](int x, int y) -> int& { return page[static_cast<std::size_t>(y * (W + 1) + x)]; };
    std::vector<int> hx(1024, -1), hy(1024, -1);
    int top = 16, x = sx, y = sy;
    bool blocked = false;
    const int xl = W - 2, yl = H - 2;
    static const int dirs[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
    Rng rng{seed};
    auto inHistory = [&](int px, int py, int lo, int hi) {
        for (int k = lo; k <= hi; ++k)
            if (hx[static_cast<std::size_t>(k)] == px && hy[static_cast<std::size_t>(k)] == py) return true;
        return false;
    };
    for (;;) {
        ++run.passes;
        if (top == 1007) {
            hx.erase(hx.begin());
            hx.push_back(hx.back());
            hy.erase(hy.begin());
            hy.push_back(hy.back());
            top = 1006;
            run.shifted = true;
        }
        ++top;
        if (!blocked) {
            if (top + 2 <= 1007)
                for (int k = 1005; k >= top; --k) {
                    hx[static_cast<std::size_t>(k + 2)] = hx[static_cast<std::size_t>(k)];
                    hy[static_cast<std::size_t>(k + 2)] = hy[static_cast<std::size_t>(k)];
                }
            if (top + 1 <= 1007) hx[static_cast<std::size_t>(top + 1)] = hy[static_cast<std::size_t>(top + 1)] = -1;
        }
        hx[static_cast<std::size_t>(top)] = x;
        hy[static_cast<std::size_t>(top)] = y;

        int d = rng(8);
        const int first = d;
        bool open = false;
        int nx = 0, ny = 0;
        do {
            nx = x + dirs[d][0];
            ny = y + dirs[d][1];
            open = nx >= 2 && nx <= xl && ny >= 2 && ny <= yl;
            for (int i = -2; open && i <= 2; ++i)
                for (int j = -2; open && j <= 2; ++j) {
                    const int px = nx + i, py = ny + j, v = at(px, py);
                    run.lines.push_back(Call("getpixel", {px, py}) + " -> " + std::to_string(v));
                    if (v != colour) {
                        if (v != 0) ++run.other_colours;
                        continue;
                    }
                    const bool near = std::abs(i) <= 1 && std::abs(j) <= 1;
                    const bool tolerated = !(i == 0 && j == 0) &&
                                           (near ? inHistory(px, py, top - 1, top + 1)
                                                 : inHistory(px, py, top - 3, top + 4));
                    if (!tolerated) open = false;
                }
            d = (d + 1) % 8;
        } while (!open && d != first);

        if (open) {
            x = nx;
            y = ny;
            at(x, y) = colour % colours;
            run.lines.push_back(Call("putpixel", {x, y, colour}));
            blocked = false;
        } else {
            --top;
            x = hx[static_cast<std::size_t>(top)];
            y = hy[static_cast<std::size_t>(top)];
            --top;
            blocked = true;
            ++run.backups;
        }
        if (top < 16) {
            run.ended = true;
            break;
        }
        if (run.passes == key_after) break;
    }
    return run;
}

}  // namespace floodtrail
