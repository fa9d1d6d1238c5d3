// The classic text console's renderer on an 80 x 25 cell screen, its bytes
// into memory: what a redraw costs in time, and in bytes to the terminal
// (counters "bytes", a render's, and "char_bytes", the bytes of the
// characters it had to show). tests/console/screen_render_bytes_test.cpp
// holds the bytes to their bounds.
#include "screen_render.h"
#include "text_screen.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using console::text::Cell;
using console::text::CursorShape;
using console::text::Screen;
using console::text::TerminalRenderer;
using console::text::View;

constexpr int kCols = 80, kRows = 25;

// A screen of text in runs of 16 cells of one attribute, shifted by `round`
// so that every cell differs from the round before.
void write_text(Screen& s, int round) {
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) {
            const int k = y * kCols + x + round;
            s.set(x, y, Cell{static_cast<std::uint8_t>('!' + k % 94), static_cast<std::uint8_t>(0x07 + 16 * ((k / 16) % 7))});
        }
}

// Unchanged: every cell written again as it was (each row's version goes
// up), as a program that redraws its whole screen each frame does.
// Changed: a full screen of new text, as cputs of it leaves the cells.
void BM_ConsoleScreen(benchmark::State& state, bool changed) {
    Screen screen(kCols, kRows);
    TerminalRenderer renderer;
    std::string out;
    out.reserve(1 << 16);
    write_text(screen, 0);
    renderer.render(screen, 0, 0, CursorShape::Normal, View{kCols, kRows}, out);
    int round = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        write_text(screen, changed ? ++round : 0);
        renderer.render(screen, 0, 0, CursorShape::Normal, View{kCols, kRows}, out);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.counters["char_bytes"] = changed ? kCols * kRows : 0;
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK_CAPTURE(BM_ConsoleScreen, unchanged, false);
BENCHMARK_CAPTURE(BM_ConsoleScreen, changed, true);

}  // namespace
