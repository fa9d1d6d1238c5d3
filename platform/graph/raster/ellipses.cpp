// Placeholder bodies; the real operations replace them.
#include "../core.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

void circle(int x, int y, int radius) {  }
void arc(int x, int y, int start_angle, int end_angle, int radius) {  }
void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {  }
void fillellipse(int x, int y, int x_radius, int y_radius) {  }
void sector(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {  }
void pieslice(int x, int y, int start_angle, int end_angle, int radius) {  }
ArcCoords getarccoords() { return {}; }

}  // namespace graph
