// The printer device: every page is a sheet. A page that holds any pixel but
// 0 is printed when it is cleared or when graphics is closed, and the run's
// sheets.pdf is brought up to date when graphics is closed.
#include "../core.h"

#include "paper.h"
#include "sheet_document.h"
#include "sheet_file.h"

#include <algorithm>

namespace graph::detail {
namespace {

class PrinterDevice final : public Device {
public:
    int open(const DeviceContext& ctx) override {
        settings_ = ctx.settings;
        if (ctx.mode) {
            xdpi_ = ctx.mode->xdpi;
            ydpi_ = ctx.mode->ydpi;
        }
        return 0;
    }

    void close() override {
        const State& s = S();
        for (int p = 0; p < static_cast<int>(s.pages.size()); ++p) print_if_drawn(p);
        write_document();
    }

    void before_clear(int page) override { print_if_drawn(page); }

private:
    void print_if_drawn(int page) {
        const State& s = S();
        if (page < 0 || page >= static_cast<int>(s.pages.size())) return;
        const Page& pg = s.pages[static_cast<std::size_t>(page)];
        if (!pg.pixels) return;  // never touched: blank
        const std::size_t n = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
        if (std::all_of(pg.pixels, pg.pixels + n, [](std::uint8_t v) { return v == 0; })) return;
        Sheet sheet{pg.pixels, s.width, s.height, s.colours, {}, xdpi_, ydpi_};
        visible_colours(sheet.rgb);
        if (!settings_ || !settings_->screen_ink) print_on_paper(sheet.rgb);
        const std::string path =
            print_sheet(settings_ ? settings_->printer_dir : std::string("printout"), sheet);
        if (!path.empty()) add_to_document(path, sheet);
    }

    const Settings* settings_ = nullptr;
    int xdpi_ = 0, ydpi_ = 0;
};

}  // namespace

std::unique_ptr<Device> make_printer_device() { return std::make_unique<PrinterDevice>(); }

}  // namespace graph::detail
