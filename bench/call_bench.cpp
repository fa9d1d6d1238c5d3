// What a classic program pays per call: graphics.h from a program linked
// to the shared library, on the memory screen and with a window open.
// items_per_second counts calls; the references beside them
// (call_limits.cpp) make the same calls to one plain function each.
#include "call_screen.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <conio.h>
#include <graphics.h>

namespace {

using namespace callbench;

bool open(benchmark::State& state, Screen screen) {
    std::string why;
    if (use_screen(screen, why)) return true;
    state.SkipWithError(why.c_str());
    return false;
}

// Every pixel of the frame, row by row, in a colour that moves on.
void BM_CallPutPixel(benchmark::State& state, Screen screen) {
    if (!open(state, screen)) return;
    int c = 0;
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) putpixel(x, y, (x + c) & 15);
        ++c;
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_CallGetPixel(benchmark::State& state, Screen screen) {
    if (!open(state, screen)) return;
    setfillstyle(INTERLEAVE_FILL, YELLOW);
    bar(0, 0, kWidth - 1, kHeight - 1);
    unsigned sum = 0;
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) sum += getpixel(x, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_CallLine8(benchmark::State& state, Screen screen) {
    if (!open(state, screen)) return;
    setcolor(LIGHTCYAN);
    const std::vector<Segment>& lines = short_lines();
    for (auto _ : state)
        for (const Segment& s : lines) line(s.x1, s.y1, s.x2, s.y2);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_CallBar8(benchmark::State& state, Screen screen) {
    if (!open(state, screen)) return;
    setfillstyle(SOLID_FILL, LIGHTRED);
    const std::vector<Place>& at = figure_places(8);
    for (auto _ : state)
        for (const Place& p : at) bar(p.x, p.y, p.x + 7, p.y + 7);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_CallCircle4(benchmark::State& state, Screen screen) {
    if (!open(state, screen)) return;
    setcolor(LIGHTGREEN);
    const std::vector<Place>& at = figure_places(9);
    for (auto _ : state)
        for (const Place& p : at) circle(p.x + 4, p.y + 4, 4);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_CallOutTextChar(benchmark::State& state, Screen screen) {
    if (!open(state, screen)) return;
    setcolor(WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    const std::vector<Place>& at = figure_places(8);
    for (auto _ : state)
        for (const Place& p : at) outtextxy(p.x, p.y, "A");
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_CallPutImage8(benchmark::State& state, Screen screen) {
    if (!open(state, screen)) return;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) putpixel(x, y, (x ^ y) & 15);
    std::vector<std::uint8_t> sprite(imagesize(0, 0, 7, 7));
    getimage(0, 0, 7, 7, sprite.data());
    const std::vector<Place>& at = figure_places(8);
    for (auto _ : state)
        for (const Place& p : at) putimage(p.x, p.y, sprite.data(), COPY_PUT);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// A look for a key where none is waiting, as a game loop makes one a frame.
void BM_CallKbhit(benchmark::State& state, Screen screen) {
    if (terminal_fd() < 0) {
        state.SkipWithError("no terminal to look for keys on");
        return;
    }
    if (!open(state, screen)) return;
    int keys = 0;
    for (auto _ : state)
        for (int i = 0; i < kBatch; ++i) keys += kbhit();
    if (keys != 0) state.SkipWithError("keys were waiting");
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The memory screen first and the window last, so the window comes up once.
#define CALL_BENCHMARKS(screen, name)                      \
    BENCHMARK_CAPTURE(BM_CallPutPixel, name, screen);      \
    BENCHMARK_CAPTURE(BM_CallGetPixel, name, screen);      \
    BENCHMARK_CAPTURE(BM_CallLine8, name, screen);         \
    BENCHMARK_CAPTURE(BM_CallBar8, name, screen);          \
    BENCHMARK_CAPTURE(BM_CallCircle4, name, screen);       \
    BENCHMARK_CAPTURE(BM_CallOutTextChar, name, screen);   \
    BENCHMARK_CAPTURE(BM_CallPutImage8, name, screen);     \
    BENCHMARK_CAPTURE(BM_CallKbhit, name, screen)

CALL_BENCHMARKS(Screen::Memory, memory);
CALL_BENCHMARKS(Screen::Window, window);

}  // namespace
