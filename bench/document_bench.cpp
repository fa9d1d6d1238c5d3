// The printer's document: one page of sheets.pdf, as a printer run adds it
// after each sheet.
#include "bench_setup.h"

#include "state/context.h"
#include "device/paper.h"
#include "device/pdf_sheets.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A 150 dpi A4 sheet in 2 colours (the stencil page) or in 16 (the colour
// image page), with the colours on paper. A document is ended and a new one
// begun every 35 pages, the length of a demonstration run, so that the
// pages measured are those of a document of a usual size.
void BM_PdfPage(benchmark::State& state) {
    constexpr int w = 1754, h = 1240;
    const int colours = static_cast<int>(state.range(0));
    bench::draw_typical_sheet(w, h, colours);
    const graph::detail::Context& ctx = graph::detail::context();
    graph::detail::Sheet sheet{ctx.pages.active_pixels(), w, h, colours, ctx.colours.rgb(), 150, 150};
    graph::detail::print_on_paper(sheet.rgb);
    auto pdf = std::make_unique<graph::detail::PdfSheets>();
    for (auto _ : state) {
        pdf->add_page(sheet);
        if (pdf->pages() == 35) {
            state.PauseTiming();
            std::string bytes;
            const std::string why = pdf->finish(bytes);
            if (!why.empty()) state.SkipWithError(why.c_str());
            pdf = std::make_unique<graph::detail::PdfSheets>();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_PdfPage)->Arg(2)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
