// Placeholder bodies; the real operations replace them.
#include "../core.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

void floodfill(int x, int y, int border) {  }

}  // namespace graph
