// The library's drawing operations on the memory device at 1024 x 768, 256
// colours. items_per_second counts pixels written.
#include "bench_setup.h"

#include "testing.h"
#include "graph.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace bench;

void BM_BarSolidFull(benchmark::State& state) {
    open_frame();
    int c = 0;
    for (auto _ : state) {
        // The colour runs 2, 3 and on to 8, then 1, so each pass writes values that differ from
        // those of the pass before, and never 0.
        graph::setfillstyle(1, 1 + (++c & 7));
        graph::bar(0, 0, kWidth - 1, kHeight - 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_BarSolidFull);

void BM_BarPatternFull(benchmark::State& state) {
    open_frame();
    int c = 0;
    for (auto _ : state) {
        graph::setfillstyle(8, 1 + (++c & 7));
        graph::bar(0, 0, kWidth - 1, kHeight - 1);
        benchmark::ClobberMemory();
    }
    // The whole rectangle counts, including the pixels in the gaps of the pattern.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_BarPatternFull);

void BM_BarSmall(benchmark::State& state) {
    open_frame();
    std::mt19937 rng(7);
    std::vector<graph::Point> at(4096);
    // Corners stop at 1007 and 751, so a bar's far edge, 15 further on, is still inside the frame
    // and no bar is clipped. bar() includes both corners, hence 16 x 16 = 256 pixels for each
    // call.
    for (auto& p : at) p = {static_cast<int>(rng() % (kWidth - 16)), static_cast<int>(rng() % (kHeight - 16))};
    graph::setfillstyle(1, 9);
    std::size_t i = 0;
    for (auto _ : state) {
        const graph::Point& p = at[i++ & 4095];
        graph::bar(p.x, p.y, p.x + 15, p.y + 15);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_BarSmall);

void BM_ClearDevice(benchmark::State& state) {
    open_frame();
    for (auto _ : state) {
        graph::cleardevice();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrame));
}
BENCHMARK(BM_ClearDevice);

std::vector<graph::Point> random_points() {
    std::mt19937 rng(11);
    // 65536 points, so that & 0xFFFF wraps the index. The pixel writing and reading benchmarks
    // visit the same points in the same order.
    std::vector<graph::Point> pts(1 << 16);
    for (auto& p : pts) p = {static_cast<int>(rng() % kWidth), static_cast<int>(rng() % kHeight)};
    return pts;
}

void BM_PutPixel(benchmark::State& state) {
    open_frame();
    const auto pts = random_points();
    std::size_t i = 0;
    for (auto _ : state) {
        const graph::Point& p = pts[i & 0xFFFF];
        // The index advances here, after the point was taken with the same value. Point k gets
        // colour k & 255 on every round, since 65536 is a multiple of 256.
        graph::putpixel(p.x, p.y, static_cast<int>(i++ & 255));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutPixel);

void BM_GetPixel(benchmark::State& state) {
    open_frame();
    const auto pts = random_points();
    std::size_t i = 0;
    int sum = 0;
    for (auto _ : state) {
        const graph::Point& p = pts[i++ & 0xFFFF];
        sum += graph::getpixel(p.x, p.y);
    }
    // Uses the sum, so that the compiler cannot drop the reads as dead code.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetPixel);

// style: 0 solid, 3 dashed; thickness 1 or 3; xor write mode or copy.
void line_bench(benchmark::State& state, int style, int thickness, bool xor_mode) {
    open_frame();
    graph::setcolor(15);
    graph::setlinestyle(style, 0, thickness);
    graph::setwritemode(xor_mode ? 1 : 0);
    const auto& lines = random_lines();
    long pixels = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const LineSeg& l = lines[i++ & (lines.size() - 1)];
        graph::line(l.x1, l.y1, l.x2, l.y2);
        // Counted by length times thickness, not by looking at the page: a line of 201 steps
        // counts 201 at thickness 1 and 603 at thickness 3. A dashed line counts its gaps too.
        pixels += line_pixels(l) * thickness;
    }
    state.SetItemsProcessed(pixels);
}
void BM_Line(benchmark::State& state) { line_bench(state, 0, 1, false); }
void BM_LineStyled(benchmark::State& state) { line_bench(state, 3, 1, false); }
void BM_LineThick(benchmark::State& state) { line_bench(state, 0, 3, false); }
void BM_LineXor(benchmark::State& state) { line_bench(state, 0, 1, true); }
BENCHMARK(BM_Line);
BENCHMARK(BM_LineStyled);
BENCHMARK(BM_LineThick);
BENCHMARK(BM_LineXor);

template <typename Draw>
void shape_bench(benchmark::State& state, Draw draw) {
    open_frame();
    graph::setcolor(15);
    graph::setfillstyle(1, 9);
    const auto shapes = random_shapes();
    // Coverage is measured before the timed loop, because count_pixels scans and wipes the whole
    // page. It counts pixels that are not 0, so the drawing and fill colours set above must not be
    // 0. A pixel that both the fill and the outline write counts once.
    std::vector<long> counts;
    for (const Shape& s : shapes) counts.push_back(count_pixels([&] { draw(s); }));
    long pixels = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask relies on random_shapes() holding exactly 64 figures, and k pairs each figure
        // with its own count.
        std::size_t k = i++ & 63;
        draw(shapes[k]);
        pixels += counts[k];
    }
    state.SetItemsProcessed(pixels);
}

void BM_Circle(benchmark::State& state) {
    shape_bench(state, [](const Shape& s) { graph::circle(s.x, s.y, s.rx); });
}
void BM_FillEllipse(benchmark::State& state) {
    shape_bench(state, [](const Shape& s) { graph::fillellipse(s.x, s.y, s.rx, s.ry); });
}
// Only rx serves as the radius. The two angles are drawn independently from 0 to 359, so the start
// can be greater than the end.
void BM_PieSlice(benchmark::State& state) {
    shape_bench(state, [](const Shape& s) { graph::pieslice(s.x, s.y, s.a0, s.a1, s.rx); });
}
BENCHMARK(BM_Circle);
BENCHMARK(BM_FillEllipse);
BENCHMARK(BM_PieSlice);

void BM_FillPoly(benchmark::State& state) {
    open_frame();
    graph::setcolor(15);
    graph::setfillstyle(1, 9);
    std::mt19937 rng(31);
    std::vector<std::array<graph::Point, 5>> polys(64);
    for (auto& poly : polys) {
        // Centres lie in 150 to 873 across and 150 to 617 down, and corners at most 120 away, so
        // polygons stay within 30 to 993 and 30 to 737. The corners come in random order, so edges
        // may cross, which is why coverage is counted rather than calculated.
        int cx = static_cast<int>(150 + rng() % (kWidth - 300)), cy = static_cast<int>(150 + rng() % (kHeight - 300));
        for (auto& p : poly) p = {cx + static_cast<int>(rng() % 241) - 120, cy + static_cast<int>(rng() % 241) - 120};
    }
    std::vector<long> counts;
    for (const auto& poly : polys) counts.push_back(count_pixels([&] { graph::fillpoly(poly); }));
    long pixels = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        std::size_t k = i++ & 63;
        graph::fillpoly(polys[k]);
        pixels += counts[k];
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_FillPoly);

// budget: bytes of flood fill memory, 0 for room for every pending span.
void flood_bench(benchmark::State& state, bool maze, unsigned budget = 0) {
    open_frame(budget ? budget : kFloodRoom);
    const Seed seed = draw_flood_figure(maze);
    long open = 0;
    // Every pixel that is not wall can be reached from the seed, so this is what one complete fill
    // writes: 786432 on the empty frame. In the maze it is 195713 cells plus the 195712 openings
    // that join them into a tree, 391425.
    for (std::size_t i = 0; i < kFrame; ++i) open += frame()[i] != kWall;
    long pixels = 0;
    int c = 0;
    for (auto _ : state) {
        // Alternates between colours 2 and 1, so a fill never meets its own colour left by the
        // pass before. Neither may equal kWall, or the fill would add to the border.
        graph::setfillstyle(1, 1 + (++c & 1));
        graph::floodfill(seed.x, seed.y, kWall);
        pixels += open;
    }
    // Asked after the loop to keep the query out of the timing. The loop adds the full count
    // whatever the fill did, so an error has to mark the run as failed instead of giving a speed.
    if (graph::graphresult() != 0) state.SkipWithError("floodfill ran out of memory");
    state.SetItemsProcessed(pixels);
}
void BM_FloodFillEmpty(benchmark::State& state) { flood_bench(state, false); }
void BM_FloodFillMaze(benchmark::State& state) { flood_bench(state, true); }
// The demonstration's 32768 bytes hold fewer spans than the maze keeps
// pending: the fill drops spans and finds them again.
void BM_FloodFillMazeDemoBudget(benchmark::State& state) { flood_bench(state, true, 32768); }
BENCHMARK(BM_FloodFillEmpty);
BENCHMARK(BM_FloodFillMaze);
BENCHMARK(BM_FloodFillMazeDemoBudget);

void putimage_bench(benchmark::State& state, int op) {
    open_frame();
    // The same picture as in BM_LimitXorRows, where byte k = 256y + x holds x ^ y. It is drawn on
    // the page first, because getimage below has to produce the image in the library's own layout.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) graph::putpixel(x, y, (x ^ y) & 255);
    std::vector<std::uint8_t> image(graph::imagesize(0, 0, 255, 255));
    graph::getimage(0, 0, 255, 255, image);
    const std::vector<Place> at = image_places(kPutPlaces);
    std::size_t i = 0;
    for (auto _ : state) {
        // The places and their order are those of the reference loop, so both touch the same
        // memory. The corners leave room for the full 256 x 256 image.
        const Place& p = at[i++ & 255];
        graph::putimage(p.x, p.y, image, op);
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
void BM_PutImageCopy(benchmark::State& state) { putimage_bench(state, 0); }
void BM_PutImageXor(benchmark::State& state) { putimage_bench(state, 1); }
BENCHMARK(BM_PutImageCopy);
BENCHMARK(BM_PutImageXor);

void BM_GetImage(benchmark::State& state) {
    open_frame();
    // Allocated once and overwritten by each pass, so the timing holds no allocation.
    std::vector<std::uint8_t> image(graph::imagesize(0, 0, 255, 255));
    const std::vector<Place> at = image_places(43);
    std::size_t i = 0;
    for (auto _ : state) {
        const Place& p = at[i++ & 255];
        graph::getimage(p.x, p.y, p.x + 255, p.y + 255, image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_GetImage);

}  // namespace
