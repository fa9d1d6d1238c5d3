// Bubble sort of 40 bars, each pass shown as it finishes; the bars being
// compared light up.
#include <graphics.h>
#include <cstdlib>

// Sorts a shared array in place and redraws it after each pass, lighting the two indexes handed to
// the drawing function.
int bars[40];

void show(int a, int b) {
    setbkcolor(BLACK);
    cleardevice();
    for (int i = 0; i < 40; i++) {
        setfillstyle(SOLID_FILL, i == a || i == b ? COLOR(255, 60, 60) : COLOR(60, 200, 120));
        bar(10 + i * 15, 390 - bars[i], 10 + i * 15 + 12, 390);
    }
    swapbuffers();
}

int main() {
    initwindow(620, 400, "Sorting", 0, 0, true);
    srand(7);
    for (int i = 0; i < 40; i++) bars[i] = 10 + rand() % 370;
    for (int pass = 0; pass < 39; pass++) {
        // Each pass moves the largest remaining value to the end, so the range shrinks: pass 2
        // last compares bars 36 and 37.
        for (int i = 0; i + 1 < 40 - pass; i++)
            if (bars[i] > bars[i + 1]) {
                int t = bars[i];
                bars[i] = bars[i + 1];
                bars[i + 1] = t;
            }
        show(39 - pass, 38 - pass);
        delay(5);
    }
    // No bar has index -1, so none is lit in the final picture.
    show(-1, -1);
    getch();
    closegraph();
    return 0;
}
