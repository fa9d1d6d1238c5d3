// Balls with double buffering: initwindow's dbflag draws on the page out of
// sight, swapbuffers shows it. Runs 120 frames, then waits for a key.
#include <graphics.h>

int main() {
    initwindow(480, 320, "Balls", 0, 0, true);
    int x[5] = {40, 120, 200, 280, 360}, y[5] = {50, 150, 90, 200, 120};
    int dx[5] = {5, -4, 6, -7, 3}, dy[5] = {4, 6, -5, 3, -6};
    int colours[5] = {COLOR(255, 99, 71), COLOR(60, 179, 113), COLOR(65, 105, 225), COLOR(255, 215, 0), LIGHTMAGENTA};
    for (int frame = 0; frame < 120; frame++) {
        setbkcolor(COLOR(25, 25, 40));
        cleardevice();
        for (int i = 0; i < 5; i++) {
            x[i] += dx[i];
            y[i] += dy[i];
            if (x[i] < 20 || x[i] > getmaxx() - 20) dx[i] = -dx[i];
            if (y[i] < 20 || y[i] > getmaxy() - 20) dy[i] = -dy[i];
            setcolor(colours[i]);
            setfillstyle(SOLID_FILL, colours[i]);
            fillellipse(x[i], y[i], 20, 20);
        }
        swapbuffers();
        delay(10);
    }
    getch();
    closegraph();
    return 0;
}
