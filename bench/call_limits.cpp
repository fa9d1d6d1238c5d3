// The references of the per-call benchmarks: the same pixels drawn through
// one plain function each, which the compiler may neither inline nor
// specialise for its callers (noipa), with a clip test against a rectangle
// kept in memory, as a library keeps its viewport. What a call costs at
// the least here, beside what the library's calls cost.
#include "call_screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace {

using namespace callbench;

struct Clip { int x1, y1, x2, y2; };

// The state the plain functions draw with.
std::uint8_t* g_page = nullptr;
Clip g_clip{0, 0, kWidth - 1, kHeight - 1};

bool inside(int x, int y) { return x >= g_clip.x1 && x <= g_clip.x2 && y >= g_clip.y1 && y <= g_clip.y2; }

std::uint8_t* at(int x, int y) { return g_page + static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }

[[gnu::noipa]] void plain_putpixel(int x, int y, int colour) {
    if (inside(x, y)) *at(x, y) = static_cast<std::uint8_t>(colour & (kColours - 1));
}

[[gnu::noipa]] unsigned plain_getpixel(int x, int y) { return inside(x, y) ? *at(x, y) : 0; }

// The figures lie inside the clip whole: their test is one of the box.
[[gnu::noipa]] void plain_line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    if (!inside(x1, y1) || !inside(x2, y2)) return;
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        *at(x1, y1) = colour;
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

// Rows of whole 8-byte words and the bytes left over: memset's call for
// each row of 8 cost more than the row itself.
[[gnu::noipa]] void plain_bar(int left, int top, int right, int bottom, std::uint8_t colour) {
    if (!inside(left, top) || !inside(right, bottom)) return;
    const std::uint64_t word = colour * 0x0101010101010101u;
    for (int y = top; y <= bottom; ++y) {
        std::uint8_t* p = at(left, y);
        int x = left;
        for (; x + 8 <= right + 1; x += 8, p += 8) std::memcpy(p, &word, 8);
        for (; x <= right; ++x) *p++ = colour;
    }
}

[[gnu::noipa]] void plain_points(int x, int y, const Place* offsets, std::size_t n, int radius, std::uint8_t colour) {
    if (!inside(x - radius, y - radius) || !inside(x + radius, y + radius)) return;
    for (std::size_t i = 0; i < n; ++i) *at(x + offsets[i].x, y + offsets[i].y) = colour;
}

[[gnu::noipa]] void plain_glyph(int x, int y, const std::uint8_t* rows, std::uint8_t colour) {
    if (!inside(x, y) || !inside(x + 7, y + 7)) return;
    for (int r = 0; r < 8; ++r) {
        std::uint8_t* row = at(x, y + r);
        for (int b = 0; b < 8; ++b)
            if (rows[r] & (0x80 >> b)) row[b] = colour;
    }
}

[[gnu::noipa]] void plain_sprite(int x, int y, const std::uint8_t* sprite) {
    if (!inside(x, y) || !inside(x + 7, y + 7)) return;
    for (int r = 0; r < 8; ++r) std::memcpy(at(x, y + r), sprite + 8 * r, 8);
}

bool ready(benchmark::State& state) {
    g_page = plain_page();
    if (g_page) return true;
    state.SkipWithError("no memory for the plain page");
    return false;
}

// putpixel's and getpixel's: every pixel of the frame, as BM_CallPutPixel
// and BM_CallGetPixel go over it.
void BM_LimitPixelCall(benchmark::State& state, bool put) {
    if (!ready(state)) return;
    int c = 0;
    unsigned sum = 0;
    for (auto _ : state) {
        if (put) {
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) plain_putpixel(x, y, (x + c) & 15);
            ++c;
        } else {
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) sum += plain_getpixel(x, y);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK_CAPTURE(BM_LimitPixelCall, put, true);
BENCHMARK_CAPTURE(BM_LimitPixelCall, get, false);

void BM_LimitLineCall(benchmark::State& state) {
    if (!ready(state)) return;
    const std::vector<Segment>& lines = short_lines();
    for (auto _ : state)
        for (const Segment& s : lines) plain_line(s.x1, s.y1, s.x2, s.y2, 11);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LimitLineCall);

void BM_LimitBarCall(benchmark::State& state) {
    if (!ready(state)) return;
    const std::vector<Place>& places = figure_places(8);
    for (auto _ : state)
        for (const Place& p : places) plain_bar(p.x, p.y, p.x + 7, p.y + 7, 12);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LimitBarCall);

// The library's own pixels of the circle, so both draw the same.
void BM_LimitCircleCall(benchmark::State& state) {
    if (!ready(state)) return;
    const std::vector<Place>& pixels = circle4_pixels();
    if (pixels.empty()) {
        state.SkipWithError("the circle's pixels could not be read back");
        return;
    }
    const std::vector<Place>& places = figure_places(9);
    for (auto _ : state)
        for (const Place& p : places) plain_points(p.x + 4, p.y + 4, pixels.data(), pixels.size(), 4, 10);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LimitCircleCall);

void BM_LimitGlyphCall(benchmark::State& state) {
    if (!ready(state)) return;
    const std::vector<std::uint8_t>& rows = glyph_a_rows();
    const std::vector<Place>& places = figure_places(8);
    for (auto _ : state)
        for (const Place& p : places) plain_glyph(p.x, p.y, rows.data(), 15);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LimitGlyphCall);

void BM_LimitSpriteCall(benchmark::State& state) {
    if (!ready(state)) return;
    std::uint8_t sprite[64];
    for (int k = 0; k < 64; ++k) sprite[k] = static_cast<std::uint8_t>(((k & 7) ^ (k >> 3)) & 15);
    const std::vector<Place>& places = figure_places(8);
    for (auto _ : state)
        for (const Place& p : places) plain_sprite(p.x, p.y, sprite);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LimitSpriteCall);

// kbhit's: one look at the terminal, where no key is waiting.
void BM_LimitPoll(benchmark::State& state) {
    const int fd = terminal_fd();
    if (fd < 0) {
        state.SkipWithError("no terminal to poll");
        return;
    }
    int ready_count = 0;
    for (auto _ : state)
        for (int i = 0; i < kBatch; ++i) {
            pollfd p{fd, POLLIN, 0};
            ready_count += ::poll(&p, 1, 0);
        }
    if (ready_count != 0) state.SkipWithError("the terminal had input waiting");
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LimitPoll);

}  // namespace
