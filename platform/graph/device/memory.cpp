/*
 * Gives each caller a fresh memory device of its own.
 */
#include "memory.h"

namespace graph::detail {

std::unique_ptr<Device> make_memory_device() { return std::make_unique<MemoryDevice>(); }

}  // namespace graph::detail
