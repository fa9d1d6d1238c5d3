// Placeholder bodies; the real operations replace them.
#include "core.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

void setactivepage(int page) {  }
void setvisualpage(int page) {  }
void setviewport(int x1, int y1, int x2, int y2, bool clip) {  }
ViewPort getviewsettings() { return {}; }
void clearviewport() {  }
void cleardevice() {  }
void putpixel(int x, int y, int color) {  }
int  getpixel(int x, int y) { return 0; }

}  // namespace graph
