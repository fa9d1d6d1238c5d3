// The back-ends that show, print or merely keep the pages, behind one
// interface. A device never sees the library's state: it is told of the
// driver and mode when it opens, and handed frames after that.
#pragma once

#include "../driver_desc.h"
#include "../run_settings.h"
#include "../frame.h"
#include "../rgb.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace graph::detail {

class MouseState;
class SheetDocument;

// What a device is told of the driver and mode when it is opened, and the
// two pieces of the run's state a device may change: the mouse, which a
// window reports its events to, and the run's document, which the printer
// adds its sheets to.
struct DeviceContext {
    const DriverDesc* driver = nullptr;
    const ModeDesc* mode = nullptr;
    int mode_number = 0;
    std::string driver_name;
    const Settings* settings = nullptr;
    MouseState* mouse = nullptr;
    SheetDocument* document = nullptr;
};

class Device {
public:
    virtual ~Device() = default;
    // Returns 0 or a result code (-2 when the device is not available).
    virtual int open(const DeviceContext& ctx) = 0;
    // The library has handed every page to before_clear first.
    virtual void close() = 0;
    // A drawing call changed the visual page while the device asked to
    // hear of it (want_drawing_call), or the page's pixels moved (its
    // memory is taken when it is first drawn on). Drawing calls are not
    // told to the device otherwise: it reads the frame's change count.
    virtual void changed(const Frame& /*visual*/) {}
    // Present now: the page shown or the colours changed.
    virtual void present_now(const Frame& /*visual*/) {}
    // The program reached a sync point: it delays or waits for a key, or
    // (`poll`) merely looks whether one is waiting. Its picture is whole.
    virtual void sync_point(const Frame& /*visual*/, bool /*poll*/) {}
    // A page is about to be cleared or given back (the printer prints it).
    // Returns 0 or a result code.
    virtual int before_clear(const Frame& /*page*/) { return 0; }
    // The option code from setwritemode bits 3-7.
    virtual void option_code(int /*code*/) {}
    virtual void hide() {}                        // restorecrtmode
    virtual void show(const Frame& /*visual*/) {}  // setgraphmode

    // True while the device wants the next drawing call on the visual page
    // to call changed(): one load for every drawing call.
    bool wants_drawing_call() const { return wants_call_.load(std::memory_order_relaxed); }

protected:
    // Any thread of the device may raise or lower it.
    void want_drawing_call(bool on) { wants_call_.store(on, std::memory_order_relaxed); }

private:
    std::atomic<bool> wants_call_{false};
};

std::unique_ptr<Device> make_memory_device();
std::unique_ptr<Device> make_printer_device();
std::unique_ptr<Device> make_window_device();  // -2 from open() without a display

}  // namespace graph::detail
