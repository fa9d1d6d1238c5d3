// The sun and four planets going round it, each at its own speed.
#include <graphics.h>
#include <cmath>

// Repaints the scene for each step, orbits first, then the sun, then the planets, alternating
// between two pages and showing each once it is drawn. Angles come straight from the step number,
// so rounding to pixels never adds up.
int main() {
    initwindow(500, 500, "Solar system");
    const int cx = 250, cy = 250;
    const int orbit[4] = {60, 100, 150, 210};
    const int size[4] = {6, 10, 12, 9};
    const int colour[4] = {COLOR(180, 180, 180), COLOR(230, 190, 120), COLOR(70, 130, 255), COLOR(220, 80, 40)};
    const double speed[4] = {0.12, 0.08, 0.05, 0.03};
    int page = 0;
    for (int t = 0; t < 60; t++) {
        setactivepage(page);
        setbkcolor(BLACK);
        cleardevice();
        setcolor(DARKGRAY);
        for (int i = 0; i < 4; i++) circle(cx, cy, orbit[i]);
        setcolor(YELLOW);
        setfillstyle(SOLID_FILL, COLOR(255, 210, 0));
        fillellipse(cx, cy, 28, 28);
        for (int i = 0; i < 4; i++) {
            // Adding i sets the planets one radian apart at the start; at t = 10 the first stands
            // at 1.2 radians.
            double a = speed[i] * t + i;
            int x = cx + (int)std::lround(orbit[i] * std::cos(a));
            // Screen y grows downwards, so subtracting makes the planets go anticlockwise.
            int y = cy - (int)std::lround(orbit[i] * std::sin(a));
            setcolor(colour[i]);
            setfillstyle(SOLID_FILL, colour[i]);
            fillellipse(x, y, size[i], size[i]);
        }
        setvisualpage(page);
        page = 1 - page;
        delay(10);
    }
    getch();
    closegraph();
    return 0;
}
