/* The calls of call_bench in a plain C program linked to the shared
 * library, for counting their instructions (bench/count-calls runs it under
 * callgrind): on a shared machine instruction counts hold still where
 * timings do not.
 *
 *     call_counts CALL ROUNDS DRIVERS_DIR
 *
 * CALL is one of putpixel getpixel line bar circle outtextxy putimage none
 * ("none": the loop alone). Each round makes 10000 calls at places spread
 * over the MEMORY driver's 640 x 480 mode. */
#include <graphics.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
    static const char *const names[] = {"putpixel", "getpixel", "line", "bar", "circle", "outtextxy", "putimage", "none"};
    if (argc != 4) {
        fputs("usage: call_counts CALL ROUNDS DRIVERS_DIR\n", stderr);
        return 2;
    }
    int call = 0;
    while (call < 8 && strcmp(names[call], argv[1]) != 0) ++call;
    if (call == 8) {
        fprintf(stderr, "call_counts: no call named %s\n", argv[1]);
        return 2;
    }
    const int rounds = atoi(argv[2]);
    int driver = installuserdriver("MEMORY", NULL), mode = 1;
    initgraph(&driver, &mode, argv[3]);
    if (graphresult() != grOk) {
        fprintf(stderr, "call_counts: no graphics: %s\n", grapherrormsg(graphresult()));
        return 1;
    }
    static unsigned char sprite[256];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) putpixel(x, y, x ^ y);
    getimage(0, 0, 7, 7, sprite);
    setfillstyle(SOLID_FILL, LIGHTRED);
    unsigned sum = 0;
    for (int r = 0; r < rounds; ++r)
        for (int i = 0; i < 10000; ++i) {
            const int x = (i * 37) % 600 + 10, y = (i * 91) % 440 + 10;
            switch (call) {
            case 0: putpixel(x, y, i & 15); break;
            case 1: sum += getpixel(x, y); break;
            case 2: line(x, y, x + 7, y + 3); break;
            case 3: bar(x, y, x + 7, y + 7); break;
            case 4: circle(x, y, 4); break;
            case 5: outtextxy(x, y, "A"); break;
            case 6: putimage(x, y, sprite, COPY_PUT); break;
            default: break;
            }
        }
    closegraph();
    printf("%u\n", sum);
    return 0;
}
