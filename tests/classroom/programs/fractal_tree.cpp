// A fractal tree: each branch splits in two smaller ones, brown at the
// trunk turning green towards the leaves.
#include <graphics.h>
#include <cmath>

void branch(double x, double y, double angle, double length, int depth) {
    if (depth == 0) return;
    double x2 = x + length * std::cos(angle), y2 = y - length * std::sin(angle);
    int g = 60 + (10 - depth) * 18;
    setcolor(depth > 7 ? COLOR(120, 70, 20) : COLOR(40, g, 30));
    setlinestyle(SOLID_LINE, 0, depth > 5 ? THICK_WIDTH : NORM_WIDTH);
    line((int)x, (int)y, (int)x2, (int)y2);
    branch(x2, y2, angle + 0.45, length * 0.72, depth - 1);
    branch(x2, y2, angle - 0.35, length * 0.75, depth - 1);
}

int main() {
    initwindow(600, 500, "Fractal tree");
    setbkcolor(COLOR(230, 240, 255));
    cleardevice();
    branch(300, 490, M_PI / 2, 110, 10);
    getch();
    closegraph();
    return 0;
}
