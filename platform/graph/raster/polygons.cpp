// Placeholder bodies; the real operations replace them.
#include "../core.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

void fillpoly(std::span<const Point> points) {  }

}  // namespace graph
