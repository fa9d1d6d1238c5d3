// Placeholder bodies; the real operations replace them.
#include "../core.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

unsigned imagesize(int left, int top, int right, int bottom) { return 0; }
void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer) {  }
void putimage(int x, int y, std::span<const std::uint8_t> buffer, int op) {  }

}  // namespace graph
