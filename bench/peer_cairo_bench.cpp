// cairo's lines without antialiasing on an A8 image, the peer of BM_Line:
// the same lines, one pixel wide, counted the same way.
#include "bench_setup.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>

namespace {

using namespace bench;

struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

void BM_PeerCairoLines(benchmark::State& state) {
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight));
    std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        state.SkipWithError(cairo_status_to_string(cairo_status(cr.get())));
        return;
    }
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
    cairo_set_line_width(cr.get(), 1);
    const auto& lines = random_lines();
    long pixels = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const LineSeg& l = lines[i++ & (lines.size() - 1)];
        // Pixel centres, so a one-pixel pen covers the pixels the line
        // passes through rather than straddling two rows.
        cairo_move_to(cr.get(), l.x1 + 0.5, l.y1 + 0.5);
        cairo_line_to(cr.get(), l.x2 + 0.5, l.y2 + 0.5);
        cairo_stroke(cr.get());
        pixels += line_pixels(l);
    }
    cairo_surface_flush(surface.get());
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_PeerCairoLines);

}  // namespace
