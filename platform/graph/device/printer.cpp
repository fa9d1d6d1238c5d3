// Placeholder; the printer device replaces it.
#include "../core.h"

namespace graph::detail {
std::unique_ptr<Device> make_printer_device() { return make_memory_device(); }
}  // namespace graph::detail
