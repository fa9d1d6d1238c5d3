// The memory device: pages in memory, nothing shown. Tests, benchmarks and
// machines without a display use it; it keeps the latest frame it was
// handed, so a test can look at what a screen would show.
#pragma once

#include "device.h"

namespace graph::detail {

class MemoryDevice final : public Device {
public:
    int open(const DeviceContext&) override { return 0; }
    void close() override { latest_ = Frame{}; }
    void changed(const Frame& visual) override { latest_ = visual; }
    void present_now(const Frame& visual) override { latest_ = visual; }
    void sync_point(const Frame& visual, bool) override { latest_ = visual; }
    void show(const Frame& visual) override { latest_ = visual; }

    // The visual page and its colours as last handed over. Its pixels are
    // the page's own, so they are what the page holds now.
    const Frame& latest() const { return latest_; }

private:
    Frame latest_;
};

}  // namespace graph::detail
