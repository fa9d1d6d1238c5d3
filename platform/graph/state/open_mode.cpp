/*
 * Moves one driver through its life: take_driver(), then enter(), then a device, and at the end
 * close_device() and forget().
 */
#include "open_mode.h"

namespace graph::detail {

void OpenMode::take_driver(DriverDesc driver, std::string name, int number, std::string file) {
    driver_ = std::move(driver);
    driver_name_ = std::move(name);
    driver_file_ = std::move(file);
    driver_number_ = number;
}

void OpenMode::enter(int m, unsigned bufsize) {
    mode_ = m;
    bufsize_ = bufsize;
    open_ = true;
    in_text_mode_ = false;
}

void OpenMode::close_device() {
    if (!device_) return;
    device_->close();
    device_.reset();
}

// Does not touch device_, so the device has to be closed by its own call.
void OpenMode::forget() {
    open_ = false;
    in_text_mode_ = false;
    driver_ = DriverDesc{};
    driver_name_.clear();
    driver_file_.clear();
    driver_number_ = 0;
    mode_ = 0;
}

}  // namespace graph::detail
