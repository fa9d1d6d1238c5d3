// Bouncing balls: three balls in a box, drawn on the page out of sight and
// then shown, so the picture never flickers.
#include <graphics.h>

struct Ball {
    int x, y, dx, dy, r, colour;
};

int main() {
    initwindow(400, 300, "Bouncing balls");
    Ball balls[3] = {{50, 60, 7, 5, 20, COLOR(255, 80, 80)},
                     {200, 150, -6, 4, 30, COLOR(80, 200, 255)},
                     {300, 80, 5, -7, 15, YELLOW}};
    int page = 0;
    for (int frame = 0; frame < 90; frame++) {
        setactivepage(page);
        setbkcolor(COLOR(20, 20, 60));
        cleardevice();
        for (int i = 0; i < 3; i++) {
            Ball &b = balls[i];
            b.x += b.dx;
            b.y += b.dy;
            if (b.x - b.r < 0 || b.x + b.r > getmaxx()) b.dx = -b.dx;
            if (b.y - b.r < 0 || b.y + b.r > getmaxy()) b.dy = -b.dy;
            setcolor(b.colour);
            setfillstyle(SOLID_FILL, b.colour);
            fillellipse(b.x, b.y, b.r, b.r);
        }
        setvisualpage(page);
        page = 1 - page;
        delay(10);
    }
    setactivepage(getvisualpage());
    setcolor(WHITE);
    outtextxy(10, 10, "Press any key");
    getch();
    closegraph();
    return 0;
}
