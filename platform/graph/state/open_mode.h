// The open driver and mode, and the device that serves them: set by
// initgraph and setgraphmode, forgotten by closegraph.
#pragma once

#include "../device/device.h"
#include "../driver_desc.h"

#include <memory>
#include <string>

namespace graph::detail {

class OpenMode {
public:
    bool is_open() const { return open_; }
    // After restorecrtmode: the device shows nothing, pages and state are kept.
    bool in_text_mode() const { return in_text_mode_; }

    int driver_number() const { return driver_number_; }
    const std::string& driver_name() const { return driver_name_; }
    // The file the driver was loaded from (empty for a built-in adapter or
    // a test mode): no trace or recording may take its place.
    const std::string& driver_file() const { return driver_file_; }
    const DriverDesc& driver() const { return driver_; }
    int highest_mode() const { return static_cast<int>(driver_.modes.size()) - 1; }

    int mode() const { return mode_; }
    const ModeDesc& mode_desc() const { return driver_.modes[static_cast<std::size_t>(mode_)]; }
    // The open mode is a title mode: it shows and prints nothing, and
    // outtext hands its text over as the driver's settings.
    bool in_title_mode() const {
        return open_ && static_cast<std::size_t>(mode_) < driver_.modes.size() && mode_desc().title;
    }

    // Working memory of floodfill and the fillpoly scan, fixed when a mode starts.
    unsigned bufsize() const { return bufsize_; }

    Device* device() const { return device_.get(); }

    // A checked driver file becomes the open driver (nothing is open yet).
    void take_driver(DriverDesc driver, std::string name, int number, std::string file = {});
    // Mode m of the driver is open from now on, without a device yet.
    void enter(int m, unsigned bufsize);
    void set_device(std::unique_ptr<Device> device) { device_ = std::move(device); }
    // Closes the device, if any, and lets it go.
    void close_device();
    void set_text_mode(bool text) { in_text_mode_ = text; }
    // Closed: the driver is forgotten.
    void forget();

private:
    bool open_ = false;
    bool in_text_mode_ = false;
    int driver_number_ = 0;
    std::string driver_name_;
    std::string driver_file_;
    DriverDesc driver_;
    int mode_ = 0;
    unsigned bufsize_ = 4096;
    std::unique_ptr<Device> device_;
};

}  // namespace graph::detail
