#include "context.h"

#include "dos.h"

namespace graph::detail {

Context* g_context = nullptr;

Context& default_context() {
    // Never destroyed: exit procedures and signal paths close graphics while
    // the run time is already tearing down static objects.
    static Context* const program = new Context;
    if (!g_context) g_context = program;
    return *program;
}

namespace {

// The DOS video services act on the colour registers of the current context.
void dos_set_dac_block(int first, int count, const std::uint8_t* rgb) {
    Context& ctx = context();
    ctx.colours.set_dac_block(first, count, rgb);
    ctx.present_now();
}

void dos_get_dac_block(int first, int count, std::uint8_t* rgb) { context().colours.get_dac_block(first, count, rgb); }

void dos_set_all_palette_registers(const std::uint8_t* regs17) {
    Context& ctx = context();
    ctx.colours.set_palette_registers(regs17);
    ctx.present_now();
}

// Every program that uses the library links this file, so the services
// find the registers from the start.
[[maybe_unused]] const bool g_dos_services_hooked = [] {
    dos::set_colour_register_hooks({&dos_set_dac_block, &dos_get_dac_block, &dos_set_all_palette_registers});
    return true;
}();

std::unique_ptr<Device> make_device(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::Window: return make_window_device();
    case DeviceKind::Printer: return make_printer_device();
    case DeviceKind::Memory: break;
    }
    return make_memory_device();
}

// A title mode shows and prints nothing, so it needs no real device and
// works on machines without a display.
std::unique_ptr<Device> make_device_for(DeviceKind kind, bool title) {
    return title ? make_memory_device() : make_device(kind);
}

}  // namespace

int Context::start_mode(int m) {
    pages_ending();
    open_mode.close_device();
    const ModeDesc& md = open_mode.driver().modes[static_cast<std::size_t>(m)];
    pages.start(md.width, md.height, md.colours, md.pages);
    open_mode.enter(m, registry.bufsize());
    if (!reset_defaults()) return grNoLoadMem;
    open_mode.set_device(make_device_for(open_mode.driver().device, md.title));
    const DeviceContext dc{&open_mode.driver(), &md, m, open_mode.driver_name(), &registry.settings()};
    if (int rc = open_mode.device()->open(dc); rc != grOk) {
        open_mode.set_device(nullptr);
        close_graphics();
        return rc;
    }
    present_now();
    return grOk;
}

bool Context::reset_defaults() {
    const ModeDesc& mode = open_mode.mode_desc();
    draw.reset(pages.width(), pages.height(), pages.colours(), mode.xasp, mode.yasp);
    const bool ok = pages.reset();
    colours.reset(pages.colours());
    if (!ok) close_graphics();
    return ok;
}

void Context::pages_ending() {
    Device* d = open_mode.device();
    if (!d) return;
    for (int p = 0; p < pages.count(); ++p)
        if (const int rc = d->before_clear(frame(p)); rc != grOk) registry.fail(rc);
}

void Context::close_graphics() {
    // The printer prints what is left on its pages here, so the pages must
    // still be there.
    pages_ending();
    open_mode.close_device();
    pages.release();
    open_mode.forget();
}

}  // namespace graph::detail
