// A car drives along the road under the sky.
#include <graphics.h>

// Paints each frame whole, background first and the car over it, on one of two pages, then shows
// that page and goes on with the other. The parts of the car are offsets from the top left corner
// of its body, so changing x moves all of it.
void draw_car(int x, int y) {
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, COLOR(200, 30, 30));
    bar(x, y, x + 120, y + 30);
    int roof[] = {x + 25, y, x + 40, y - 25, x + 85, y - 25, x + 100, y};
    fillpoly(4, roof);
    setfillstyle(SOLID_FILL, COLOR(170, 220, 255));
    bar(x + 45, y - 20, x + 80, y - 3);
    setfillstyle(SOLID_FILL, DARKGRAY);
    fillellipse(x + 25, y + 30, 12, 12);
    fillellipse(x + 95, y + 30, 12, 12);
}

int main() {
    initwindow(600, 300, "Car");
    int page = 0;
    for (int x = -120; x <= 240; x += 12) {
        setactivepage(page);
        setbkcolor(COLOR(135, 206, 250));
        cleardevice();
        setfillstyle(SOLID_FILL, COLOR(90, 90, 90));
        bar(0, 220, 599, 299);
        setfillstyle(SOLID_FILL, WHITE);
        for (int s = 0; s < 600; s += 60) bar(s, 255, s + 30, 260);
        setcolor(YELLOW);
        setfillstyle(SOLID_FILL, YELLOW);
        fillellipse(520, 50, 30, 30);
        // The wheels are centred at 185 + 30 = 215 with radius 12, so they reach down to 227, onto
        // the road that starts at 220.
        draw_car(x, 185);
        setvisualpage(page);
        page = 1 - page;
        delay(5);
    }
    getch();
    closegraph();
    return 0;
}
