// A colouring book: pick a colour from the paint box with the mouse, then
// click inside a shape to colour it in. Q ends.
#include <graphics.h>

// Draws the paints and outlines once, then polls mouse and keyboard in one loop. A click in the
// top strip changes the current paint; one lower down floods the area around it, with black as the
// border. Fills stay, since the picture is not redrawn.
const int box = 40;

int main() {
    initwindow(480, 360, "Colouring book");
    setbkcolor(WHITE);
    cleardevice();
    int paints[8] = {COLOR(255, 0, 0), COLOR(255, 165, 0), COLOR(255, 255, 0), COLOR(0, 160, 0),
                     COLOR(0, 120, 255), COLOR(140, 0, 200), COLOR(150, 75, 0), COLOR(255, 150, 200)};
    for (int i = 0; i < 8; i++) {
        setfillstyle(SOLID_FILL, paints[i]);
        bar(i * 60 + 5, 5, i * 60 + 5 + box, 5 + box);
    }
    setcolor(BLACK);
    rectangle(40, 80, 200, 200);
    circle(320, 150, 70);
    int roof[] = {40, 80, 120, 52, 200, 80, 40, 80};
    drawpoly(4, roof);
    line(120, 80, 120, 200);
    ellipse(240, 290, 0, 360, 180, 40);
    int current = paints[0];
    for (;;) {
        if (ismouseclick(WM_LBUTTONDOWN)) {
            int x, y;
            getmouseclick(WM_LBUTTONDOWN, x, y);
            if (y <= 5 + box) {
                // A paint covers offsets 5 to 45 of its 60 pixel column, and the gaps pick
                // nothing: x = 200 is offset 20 in column 3, so paints[3].
                if (x % 60 >= 5 && x % 60 <= 5 + box && x / 60 < 8) current = paints[x / 60];
            } else if (getpixel(x, y) != BLACK) {
                setfillstyle(SOLID_FILL, current);
                floodfill(x, y, BLACK);
            }
        }
        if (kbhit()) {
            int c = getch();
            if (c == 'q' || c == 'Q') break;
        }
        delay(10);
    }
    closegraph();
    return 0;
}
