// The memory device: pages in memory, nothing shown. Tests, benchmarks and
// machines without a display use it.
#include "device.h"

namespace graph::detail {
namespace {

class MemoryDevice final : public Device {
public:
    int open(const DeviceContext&) override { return 0; }
    void close() override {}
};

}  // namespace

std::unique_ptr<Device> make_memory_device() { return std::make_unique<MemoryDevice>(); }

}  // namespace graph::detail
