// The printer device: every page is a sheet. A page that holds any pixel but
// 0 is printed when it is cleared or when graphics is closed.
#include "device.h"

#include "../graph.h"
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

    void close() override {}

    int before_clear(const Frame& page) override {
        if (!page.pixels) return grOk;  // never touched: blank
        const std::size_t n = page.stride * static_cast<std::size_t>(page.height);
        if (std::all_of(page.pixels, page.pixels + n, [](std::uint8_t v) { return v == 0; })) return grOk;
        const std::string sheet = print_sheet(settings_ ? settings_->printer_dir : std::string("printout"),
                                              page.pixels, page.width, page.height, page.colours, *page.rgb);
        return sheet.empty() ? grIOerror : grOk;
    }

private:
    const Settings* settings_ = nullptr;
};

}  // namespace

std::unique_ptr<Device> make_printer_device() { return std::make_unique<PrinterDevice>(); }

}  // namespace graph::detail
