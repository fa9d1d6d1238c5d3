/* A classic program for the end-to-end tests of the built-in adapters
 * wherever a program runs (classic_anywhere_test.cpp). It fills the lower
 * half of the screen in light magenta, then draws one white pixel in the
 * upper half for each pass of a kbhit loop, with a pause of 10 ms a pass,
 * until a key comes. It takes the key, prints "passes N" and ends as its
 * argument says:
 *   close    closegraph, then return from main
 *   return   return from main with graphics open
 *   exit     exit(0) with graphics open
 *   getch    wait for one more key
 *   hidden   (no loop) restorecrtmode, then wait for a key
 */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
    const char *end = argc > 1 ? argv[1] : "close";
    int gd = DETECT, gm, err, width, passes = 0;

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 2;
    }
    width = getmaxx() + 1;
    setfillstyle(SOLID_FILL, LIGHTMAGENTA);
    bar(0, getmaxy() / 2 + 1, getmaxx(), getmaxy());
    printf("drawing\n");
    fflush(stdout);

    if (strcmp(end, "hidden") == 0) {
        restorecrtmode();
        getch();
        printf("a key came\n");
        return 0;
    }
    while (!kbhit()) {
        putpixel(passes % width, passes / width, WHITE);
        ++passes;
        delay(10);
    }
    getch();
    printf("passes %d\n", passes);
    fflush(stdout);

    if (strcmp(end, "return") == 0) return 0;
    if (strcmp(end, "exit") == 0) exit(0);
    if (strcmp(end, "getch") == 0) {
        getch();
        printf("another key came\n");
    }
    closegraph();
    return 0;
}
