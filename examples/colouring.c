/* Colouring by flood fill: outlines of a house drawn with lines, circles and
 * polygons, then each closed area filled from a point inside it. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    static const int roof[] = {200, 200, 320, 110, 440, 200, 200, 200};
    int gd = DETECT, gm, err;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    setcolor(WHITE);
    rectangle(200, 200, 440, 380);   /* walls */
    drawpoly(4, roof);               /* roof */
    rectangle(290, 290, 350, 380);   /* door */
    rectangle(220, 230, 270, 270);   /* windows */
    rectangle(370, 230, 420, 270);
    circle(320, 160, 18);            /* round window in the roof */
    circle(530, 90, 40);             /* sun */
    line(0, 380, getmaxx(), 380);    /* ground */

    setfillstyle(SOLID_FILL, BROWN);
    floodfill(320, 180, WHITE);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    floodfill(210, 300, WHITE);
    setfillstyle(HATCH_FILL, RED);
    floodfill(300, 300, WHITE);
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    floodfill(245, 250, WHITE);
    floodfill(395, 250, WHITE);
    floodfill(320, 160, WHITE);
    setfillstyle(SOLID_FILL, YELLOW);
    floodfill(530, 90, WHITE);
    setfillstyle(CLOSE_DOT_FILL, GREEN);
    floodfill(10, 400, WHITE);
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(10, 10, WHITE);

    getch();
    closegraph();
    return 0;
}
