#include "devices.h"

#include "device.h"
#include "terminal/terminal_device.h"
#include "window.h"

#include "dos.h"

namespace graph::detail {
namespace {

constexpr std::string_view kWindowItems[] = {"zoom", "fullscreen", "screen", "term"};
constexpr std::string_view kPrinterItems[] = {"dir", "ink"};

// A window driver shows on the terminal when the settings or the machine
// say so; only a window needs the display.
std::unique_ptr<Device> make_window_or_terminal(const Settings& settings) {
    return terminal_screen_wanted(settings) ? make_terminal_device() : make_window_device();
}
bool window_display_missing(const Settings& settings) {
    return !display_available() && !terminal_screen_wanted(settings);
}
std::unique_ptr<Device> make_printer(const Settings&) { return make_printer_device(); }
std::unique_ptr<Device> make_memory(const Settings&) { return make_memory_device(); }

const DeviceRow kDevices[] = {
    {DeviceKind::Window, "window", "the window", kWindowItems, &make_window_or_terminal, &window_display_missing},
    {DeviceKind::Printer, "printer", "the printer", kPrinterItems, &make_printer},
    {DeviceKind::Memory, "memory", "the memory device", {}, &make_memory},
};

}  // namespace

std::span<const DeviceRow> devices() { return kDevices; }

const DeviceRow* device_named(std::string_view word) {
    for (const DeviceRow& row : kDevices)
        if (row.word == word) return &row;
    return nullptr;
}

const DeviceRow& device_of(DeviceKind kind) {
    for (const DeviceRow& row : kDevices)
        if (row.kind == kind) return row;
    return kDevices[std::size(kDevices) - 1];  // every kind has its row; the memory device is the safe answer
}

bool device_takes(DeviceKind kind, std::string_view key) {
    for (const std::string_view item : device_of(kind).items)
        if (dos::same_ignoring_case(key, item)) return true;
    return false;
}

}  // namespace graph::detail
