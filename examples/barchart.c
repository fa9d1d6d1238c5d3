/* A bar chart: three-dimensional bars in fill patterns, with labels and a
 * title in the bitmap font. Any key ends it. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    static const int sales[] = {42, 77, 58, 91, 35, 66};
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
    int gd = DETECT, gm, err, i, base, width, gap, x, height;
    char label[8];

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    base = getmaxy() - 60;
    width = 60;
    gap = 30;
    setcolor(WHITE);
    line(40, base, getmaxx() - 40, base);
    line(40, base, 40, 60);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(getmaxx() / 2, 20, "Sales in the first half-year");
    for (i = 0; i < 6; ++i) {
        x = 70 + i * (width + gap);
        /* Three pixels per unit sold: on a 480-line screen base is 419, so the tallest bar, 91 * 3
           = 273, tops out at 146. */
        height = sales[i] * 3;
        /* i + 2 runs from 2 to 7, below USER_FILL, so each bar gets its own pattern; the colours
           run from 9 to 14. */
        setfillstyle(i + 2 < USER_FILL ? i + 2 : SOLID_FILL, i + 9);
        setcolor(i + 9);
        bar3d(x, base - height, x + width, base, 15, 1);
        setcolor(WHITE);
        outtextxy(x + width / 2, base + 10, months[i]);
        sprintf(label, "%d", sales[i]);
        /* TOP_TEXT hangs the digits below y, so 30 keeps them clear of the bar's top face, drawn
           15 deep. */
        outtextxy(x + width / 2, base - height - 30, label);
    }
    getch();
    closegraph();
    return 0;
}
