// Placeholder bodies; the real operations replace them.
#include "../core.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

void bar(int left, int top, int right, int bottom) {  }
void bar3d(int left, int top, int right, int bottom, int depth, bool top_flag) {  }
void setfillstyle(int pattern, int color) {  }
void setfillpattern(const std::array<std::uint8_t, 8>& pattern, int color) {  }
FillSettings getfillsettings() { return {}; }

}  // namespace graph
