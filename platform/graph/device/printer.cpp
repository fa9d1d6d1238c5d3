// The printer device: every page is a sheet. A page that holds any pixel but
// 0 is printed when it is cleared or when graphics is closed.
#include "../context.h"

#include "sheet_file.h"

#include <algorithm>

namespace graph::detail {
namespace {

class PrinterDevice final : public Device {
public:
    int open(const DeviceContext& ctx) override {
        settings_ = ctx.settings;
        return 0;
    }

    void close() override {
        for (int p = 0; p < context().pages.count(); ++p) print_if_drawn(p);
    }

    void before_clear(int page) override { print_if_drawn(page); }

private:
    void print_if_drawn(int page) {
        const Context& ctx = context();
        const PageStore& pages = ctx.pages;
        if (page < 0 || page >= pages.count()) return;
        const std::uint8_t* pixels = pages.pixels(page);
        if (!pixels) return;  // never touched: blank
        const std::size_t n = pages.page_bytes();
        if (std::all_of(pixels, pixels + n, [](std::uint8_t v) { return v == 0; })) return;
        RgbTable rgb;
        ctx.colours.visible_colours(rgb);
        print_sheet(settings_ ? settings_->printer_dir : std::string("printout"), pixels, pages.width(),
                    pages.height(), pages.colours(), rgb);
    }

    const Settings* settings_ = nullptr;
};

}  // namespace

std::unique_ptr<Device> make_printer_device() { return std::make_unique<PrinterDevice>(); }

}  // namespace graph::detail
