// The printer device: every page is a sheet. A page that holds any pixel but
// 0 is printed when it is cleared or when graphics is closed, on paper
// unless the settings keep the screen's ink, and goes into the run's
// document, which is put in place as sheets.pdf when the printer closes.
#include "device.h"

#include "../graph.h"
#include "paper.h"
#include "sheet_document.h"
#include "sheet_file.h"

#include <algorithm>

namespace graph::detail {
namespace {

// True when all n pixels are 0. A sheet at 300 dpi is 8.7 million of them:
// looked at a block at a time, with no branch inside a block, so the loop
// runs wide; a page that is not blank usually shows it in the first block.
bool blank(const std::uint8_t* p, std::size_t n) {
    constexpr std::size_t kBlock = 4096;
    for (std::size_t at = 0; at < n; at += kBlock) {
        const std::size_t end = std::min(n, at + kBlock);
        std::uint8_t any = 0;
        for (std::size_t i = at; i < end; ++i) any |= p[i];
        if (any) return false;
    }
    return true;
}

class PrinterDevice final : public Device {
public:
    int open(const DeviceContext& ctx) override {
        settings_ = ctx.settings;
        document_ = ctx.document;
        if (ctx.mode) {
            xdpi_ = ctx.mode->xdpi;
            ydpi_ = ctx.mode->ydpi;
        }
        return 0;
    }

    void close() override {}

    int before_clear(const Frame& page) override {
        if (!page.pixels) return grOk;  // never touched: blank
        if (blank(page.pixels, page.stride * static_cast<std::size_t>(page.height))) return grOk;
        // The colours the page shows, from the one conversion, then on paper.
        std::vector<std::uint8_t> indexed;
        RgbTable colours{};
        const std::uint8_t* pixels = page.pixels;
        int count = page.colours;
        if (page.pixel_bytes != 1) {  // true colour: a sheet of its own colours
            indexed.resize(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
            count = 256;
            copy_indexed(page, indexed.data(), colours);
            pixels = indexed.data();
        } else {
            colours = *page.rgb;
        }
        Sheet sheet{pixels, page.width, page.height, count, colours, xdpi_, ydpi_};
        if (!settings_ || !settings_->screen_ink) print_on_paper(sheet.rgb);
        const std::string path = print_sheet(settings_ ? settings_->printer_dir : std::string("printout"), sheet);
        if (path.empty()) return grIOerror;
        return document_ ? document_->add(path, sheet) : grOk;
    }

private:
    const Settings* settings_ = nullptr;
    SheetDocument* document_ = nullptr;
    int xdpi_ = 0, ydpi_ = 0;
};

}  // namespace

std::unique_ptr<Device> make_printer_device() { return std::make_unique<PrinterDevice>(); }

}  // namespace graph::detail
