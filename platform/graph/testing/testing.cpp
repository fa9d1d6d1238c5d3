/*
 * Opens modes from descriptors built in memory. Each opener closes the current graphics, hands a
 * one-mode driver to the context, starts mode 0 and clears the stored result, so that nothing left
 * by the setup is reported to the test. The window variant opens a memory mode first and swaps the
 * device only once the window has opened.
 */
#include "testing.h"

#include "../state/context.h"
#include "device/memory.h"
#include "raster/raster.h"

namespace graph::detail {
namespace {

// Read when a descriptor is built, so switching it leaves an open mode alone; window descriptors
// take it too.
bool g_on_video_memory = false;

DriverDesc test_driver(DeviceKind device, int width, int height, int colours, int pages, int xasp, int yasp) {
    DriverDesc driver;
    driver.device = device;
    ModeDesc mode;
    mode.name = "test mode";
    mode.width = width;
    mode.height = height;
    mode.colours = colours;
    mode.pages = pages;
    mode.xasp = xasp;
    mode.yasp = yasp;
    mode.video_memory = g_on_video_memory;
    driver.modes.push_back(mode);
    return driver;
}

}  // namespace

void open_test_mode(int width, int height, int colours, int pages, int xasp, int yasp) {
    Context& ctx = context();
    ctx.close_graphics();
    ctx.open_mode.take_driver(test_driver(DeviceKind::Memory, width, height, colours, pages, xasp, yasp), "TEST", 0);
    ctx.start_mode(0);
    ctx.registry.clear_result();
}

void open_test_true_colour(int width, int height, int pages) {
    Context& ctx = context();
    ctx.close_graphics();
    DriverDesc driver = test_driver(DeviceKind::Memory, width, height, 16, pages, 10000, 10000);
    driver.modes[0].true_colour = true;
    ctx.open_mode.take_driver(std::move(driver), "TEST", 0);
    ctx.start_mode(0);
    ctx.registry.clear_result();
}

void open_test_title_mode(DeviceKind device) {
    Context& ctx = context();
    ctx.close_graphics();
    DriverDesc driver = test_driver(device, 640, 480, 16, 1, 10000, 10000);
    driver.has_title = true;
    driver.modes[0].title = true;
    ctx.open_mode.take_driver(std::move(driver), "TEST", 0);
    ctx.start_mode(0);
    ctx.registry.clear_result();
}

int open_test_window(int width, int height, int colours, int pages, int xasp, int yasp, bool true_colour) {
    // The true-colour branch drops colours and the aspect factors, fixing them at 16 and 10000,
    // while the window descriptor below takes them as passed.
    if (true_colour) open_test_true_colour(width, height, pages);
    else open_test_mode(width, height, colours, pages, xasp, yasp);
    Context& ctx = context();
    auto device = make_window_device();
    DriverDesc window = test_driver(DeviceKind::Window, width, height, colours, pages, xasp, yasp);
    window.modes[0].true_colour = true_colour;
    const DeviceContext dc{&window, &window.modes[0], 0, "TESTWIN", &ctx.registry.settings(), &ctx.mouse};
    // Returning here keeps the memory mode, because its device is closed only after the window has
    // opened.
    if (const int result = device->open(dc); result != grOk) return result;
    ctx.open_mode.close_device();
    ctx.open_mode.take_driver(window, "TESTWIN", 0);
    ctx.open_mode.set_device(std::move(device));
    ctx.present_now();
    return grOk;
}

const Frame* memory_frame() {
    // The cast gives null both for another kind of device and for no device at all.
    const auto* memory = dynamic_cast<const MemoryDevice*>(context().open_mode.device());
    return memory ? &memory->latest() : nullptr;
}

void use_portable_rows(bool on) { portable_rows_only = on; }

void test_modes_on_video_memory(bool on) { g_on_video_memory = on; }

}  // namespace graph::detail
