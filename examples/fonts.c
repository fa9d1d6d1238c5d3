/* The stroked fonts, built in: each font at a few sizes, justified around
 * guide lines, and a line of text turned upright. Any key ends it. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    static const char *names[] = {"Default", "Triplex", "Small", "Sans serif", "Gothic"};
    int gd = DETECT, gm, err, font, y, mid;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    mid = getmaxx() / 2;
    setcolor(DARKGRAY);
    line(mid, 0, mid, getmaxy());
    y = 40;
    for (font = DEFAULT_FONT; font <= GOTHIC_FONT; ++font) {
        setcolor(DARKGRAY);
        line(0, y, getmaxx(), y);
        setcolor(font + 10);
        settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 2 : 3);
        settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
        outtextxy(mid - 10, y, names[font]);
        settextjustify(LEFT_TEXT, CENTER_TEXT);
        outtextxy(mid + 10, y, "AaBbCc 123");
        y += 80;
    }
    settextstyle(SANS_SERIF_FONT, VERT_DIR, 2);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(WHITE);
    outtextxy(20, getmaxy() / 2, "Reading upwards");
    setusercharsize(3, 2, 1, 2);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
    outtextxy(mid, getmaxy() - 5, "wide and low");
    getch();
    closegraph();
    return 0;
}
