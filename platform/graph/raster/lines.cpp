// Placeholder bodies; the real operations replace them.
#include "raster.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

void moveto(int x, int y) {  }
void moverel(int dx, int dy) {  }
void lineto(int x, int y) {  }
void linerel(int dx, int dy) {  }
int  getx() { return 0; }
int  gety() { return 0; }
void line(int x1, int y1, int x2, int y2) {  }
void rectangle(int left, int top, int right, int bottom) {  }
void setlinestyle(int style, unsigned pattern, int thickness) {  }
LineSettings getlinesettings() { return {}; }

}  // namespace graph

namespace graph::detail {
void plot_line_clipped(int x1, int y1, int x2, int y2, std::uint8_t colour, const ClipRect& clip) {}
}  // namespace graph::detail
