/*
 * Builds the figures and pages that a benchmark and its reference both work on. Its generators
 * take fixed or caller-given seeds, so a repeated call gives equal figures, and the line and shape
 * lists are built once and kept. frame() reads the active page of the current context, so a device
 * has to be open first, and draw_flood_figure also needs the kWidth by kHeight layout that
 * open_frame sets up. draw_typical_sheet opens a device of its own size instead.
 */
#include "bench_setup.h"

#include "state/context.h"
#include "testing.h"
#include "graph.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {

void open_frame(unsigned flood_budget) {
    // The buffer size goes first: in the classic BGI interface it counts only when set before the
    // graphics system opens.
    graph::setgraphbufsize(flood_budget);
    graph::detail::open_test_mode(kWidth, kHeight, 256);
}

std::uint8_t* frame() { return graph::detail::context().pages.active_pixels(); }

const std::vector<LineSeg>& random_lines() {
    static const std::vector<LineSeg> lines = [] {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<double> angle(0, 2 * M_PI);
        std::vector<LineSeg> out;
        while (out.size() < 4096) {
            int x1 = static_cast<int>(rng() % kWidth), y1 = static_cast<int>(rng() % kHeight);
            double a = angle(rng);
            int x2 = x1 + static_cast<int>(std::lround(200 * std::cos(a)));
            int y2 = y1 + static_cast<int>(std::lround(200 * std::sin(a)));
            // A line that leaves the frame is thrown away, not clipped, so the kept ones stay
            // about 200 pixels long: from x1 = 1000 at angle 0 the end would be 1200, and a new
            // start and angle are drawn.
            if (x2 < 0 || x2 >= kWidth || y2 < 0 || y2 >= kHeight) continue;
            out.push_back({x1, y1, x2, y2});
        }
        return out;
    }();
    return lines;
}

long line_pixels(const LineSeg& l) {
    return std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1;
}

std::vector<Place> image_places(unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Place> at(256);
    // x runs from 0 to 767, so the image's last column is 1022 at most. The braces fix the order
    // of the draws, x before y.
    for (auto& p : at)
        p = {static_cast<int>(rng() % (kWidth - kImageSide)), static_cast<int>(rng() % (kHeight - kImageSide))};
    return at;
}

const std::vector<Shape>& random_shapes() {
    static const std::vector<Shape> shapes = [] {
        std::mt19937 rng(21);
        std::vector<Shape> out(64);
        // Centres keep 100 pixels from the edges and radii stay below 100: x is 923 at most, and
        // 923 + 99 = 1022 is still inside.
        for (auto& s : out)
            s = {static_cast<int>(100 + rng() % (kWidth - 200)), static_cast<int>(100 + rng() % (kHeight - 200)),
                 static_cast<int>(10 + rng() % 90), static_cast<int>(10 + rng() % 90),
                 static_cast<int>(rng() % 360), static_cast<int>(rng() % 360)};
        return out;
    }();
    return shapes;
}

Seed draw_flood_figure(bool maze) {
    std::uint8_t* px = frame();
    if (!maze) {
        std::fill(px, px + kFrame, std::uint8_t{0});
        return {kWidth / 2, kHeight / 2};
    }
    // Cells on odd coordinates, walls everywhere else; a depth-first carve
    // from a fixed seed leaves one corridor tree through every cell.
    std::fill(px, px + kFrame, static_cast<std::uint8_t>(kWall));
    // Cell (cx, cy) sits at pixel (2cx + 1, 2cy + 1). With 511 x 383 cells the last is at (1021,
    // 765), which leaves a wall along every edge.
    const int cw = (kWidth - 1) / 2, ch = (kHeight - 1) / 2;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(cw) * ch, 0);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    std::mt19937 rng(99);
    auto open = [&](int x, int y) { px[static_cast<std::size_t>(y) * kWidth + x] = 0; };
    seen[0] = 1;
    open(1, 1);
    while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        std::shuffle(std::begin(dirs), std::end(dirs), rng);
        bool moved = false;
        for (auto& d : dirs) {
            int nx = cx + d[0], ny = cy + d[1];
            if (nx < 0 || ny < 0 || nx >= cw || ny >= ch) continue;
            if (seen[static_cast<std::size_t>(ny) * cw + nx]) continue;
            seen[static_cast<std::size_t>(ny) * cw + nx] = 1;
            // Opens the wall between the two cells, then the new cell: going right from cell (0,
            // 0) clears (2, 1) and (3, 1).
            open(2 * cx + 1 + d[0], 2 * cy + 1 + d[1]);
            open(2 * nx + 1, 2 * ny + 1);
            stack.push_back({nx, ny});
            moved = true;
            break;
        }
        // A dead end steps back to the cell before. Cells are marked as seen when pushed, so each
        // is pushed once and the loop ends.
        if (!moved) stack.pop_back();
    }
    return {1, 1};
}

void draw_typical_sheet(int width, int height, int colours) {
    graph::detail::open_test_mode(width, height, colours);
    const int top = colours - 1;
    graph::setcolor(top);
    graph::rectangle(0, 20, width - 1, height - 21);
    for (const Shape& s : random_shapes()) {
        // The colour is never 0, the background: with 2 colours top is 1 and the result is 1. As
        // top is a divisor, colours must be at least 2.
        graph::setfillstyle(1 + s.a0 % 11, 1 + s.a1 % top);
        // Centres scale with the page, 512 becoming 1754 on a width of 3508, while radii are only
        // doubled.
        graph::fillellipse(s.x * width / kWidth, s.y * height / kHeight, s.rx * 2, s.ry * 2);
    }
    for (int y = 40; y < height - 40; y += 12)
        for (int x = 20; x < width - 20; x += 9) graph::putpixel(x, y, top);
}

}  // namespace bench
