// Placeholder bodies; the real operations replace them.
#include "core.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

void setcolor(int color) {  }
int  getcolor() { return 0; }
void setbkcolor(int color) {  }
int  getbkcolor() { return 0; }
Palette getpalette() { return {}; }
int  getpalettesize() { return 0; }
void setpalette(int index, int color) {  }
void setallpalette(const Palette& palette) {  }
void setrgbpalette(int index, int red, int green, int blue) {  }
void getaspectratio(int& xasp, int& yasp) {  }
void setaspectratio(int xasp, int yasp) {  }
void setwritemode(int mode) {  }

}  // namespace graph

namespace graph::detail {
void reset_colour_registers() {}
void colours_changed() {}
}  // namespace graph::detail
