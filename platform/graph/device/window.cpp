// Placeholder; the window device replaces it.
#include "../core.h"

namespace graph::detail {
namespace {
class NoWindow final : public Device {
public:
    int open(const DeviceContext&) override { return grNotDetected; }
    void close() override {}
};
}  // namespace
std::unique_ptr<Device> make_window_device() { return std::make_unique<NoWindow>(); }
}  // namespace graph::detail
