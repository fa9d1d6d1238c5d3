// A traffic light that goes round red, red and amber, green, amber.
#include <graphics.h>

// Goes twice through four phases and redraws all three lamps in each, lit or dark, so no lamp
// keeps its earlier state. The housing and pole are painted once, before the loop.
void lamp(int y, int colour, bool on) {
    setcolor(DARKGRAY);
    setfillstyle(SOLID_FILL, on ? colour : COLOR(40, 40, 40));
    fillellipse(150, y, 40, 40);
}

int main() {
    initwindow(300, 450, "Traffic light");
    setbkcolor(COLOR(135, 206, 235));
    cleardevice();
    setfillstyle(SOLID_FILL, COLOR(30, 30, 30));
    bar(90, 40, 210, 380);
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(140, 380, 160, 450);
    const int red = COLOR(255, 0, 0), amber = COLOR(255, 191, 0), green = COLOR(0, 200, 0);
    const char *names[4] = {"STOP", "GET READY", "GO", "SLOW DOWN"};
    for (int step = 0; step < 8; step++) {
        int phase = step % 4;
        // Red stays lit into the second phase: step 5 is phase 1, red and amber together.
        lamp(100, red, phase == 0 || phase == 1);
        lamp(210, amber, phase == 1 || phase == 3);
        lamp(320, green, phase == 2);
        // Covers the old caption with the sky colour before the next is written.
        setfillstyle(SOLID_FILL, COLOR(135, 206, 235));
        bar(0, 0, 299, 35);
        setcolor(BLACK);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        outtextxy(150, 12, names[phase]);
        delay(50);
    }
    getch();
    closegraph();
    return 0;
}
