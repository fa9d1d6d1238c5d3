// An analogue clock set to 10:08:30 that ticks on for a few seconds.
#include <graphics.h>
#include <cmath>

// Turns the time into fractions of a full turn and draws each as a line from the centre. Sine is
// added to x and cosine taken from y, so 0 points straight up and growing values go clockwise.
// Each tick repaints the face first, then the hands, then the hub that covers where they meet.
void hand(int cx, int cy, double turns, int length, int thickness, int colour) {
    const double a = turns * 2 * M_PI;
    setcolor(colour);
    setlinestyle(SOLID_LINE, 0, thickness);
    line(cx, cy, cx + (int)std::lround(length * std::sin(a)), cy - (int)std::lround(length * std::cos(a)));
}

int main() {
    initwindow(500, 500, "Clock");
    int h = 10, m = 8, s = 30;
    for (int tick = 0; tick < 5; tick++) {
        setbkcolor(COLOR(245, 240, 225));
        cleardevice();
        setcolor(COLOR(60, 40, 20));
        setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
        circle(250, 250, 200);
        for (int i = 0; i < 60; i++) {
            double a = i * M_PI / 30;
            int r1 = i % 5 == 0 ? 175 : 188;
            line(250 + (int)std::lround(r1 * std::sin(a)), 250 - (int)std::lround(r1 * std::cos(a)),
                 250 + (int)std::lround(195 * std::sin(a)), 250 - (int)std::lround(195 * std::cos(a)));
        }
        // The minutes carry the hour hand on between two numbers: 10:08 gives (10 + 8 / 60) / 12,
        // about 0.844 of a turn.
        hand(250, 250, (h % 12 + m / 60.0) / 12, 110, THICK_WIDTH, BLACK);
        hand(250, 250, (m + s / 60.0) / 60, 160, THICK_WIDTH, COLOR(40, 40, 120));
        hand(250, 250, s / 60.0, 180, NORM_WIDTH, RED);
        setfillstyle(SOLID_FILL, RED);
        fillellipse(250, 250, 6, 6);
        delay(20);
        if (++s == 60) { s = 0; m++; }
    }
    getch();
    closegraph();
    return 0;
}
