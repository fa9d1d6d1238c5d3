// The back-ends that show, print or merely keep the pages, behind one
// interface.
#pragma once

#include "../driver/driver_desc.h"
#include "../driver/settings.h"

#include <memory>
#include <string>

namespace graph::detail {

// What a device is told of the driver and mode when it is opened.
struct DeviceContext {
    const DriverDesc* driver = nullptr;
    const ModeDesc* mode = nullptr;
    int mode_number = 0;
    std::string driver_name;
    const Settings* settings = nullptr;
};

class Device {
public:
    virtual ~Device() = default;
    // Returns 0 or a result code (-2 when the device is not available).
    virtual int open(const DeviceContext& ctx) = 0;
    virtual void close() = 0;
    // Pixels of the visual page may have changed; present when it is time.
    virtual void changed() {}
    // Present now: the program polls or waits, or the page or colours changed.
    virtual void present_now() {}
    // The active page is about to be cleared (the printer prints it first).
    virtual void before_clear(int /*page*/) {}
    // The option code from setwritemode bits 3-7.
    virtual void option_code(int /*code*/) {}
    virtual void hide() {}  // restorecrtmode
    virtual void show() {}  // setgraphmode
};

std::unique_ptr<Device> make_memory_device();
std::unique_ptr<Device> make_printer_device();
std::unique_ptr<Device> make_window_device();  // -2 from open() without a display

}  // namespace graph::detail
