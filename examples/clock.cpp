// A clock in a 500 x 500 window. With no argument it shows the time of
// day; "clock HH:MM:SS" starts it at that time. Any key stops it.
#include <graphics.h>
#include <cmath>
#include <cstdio>
#include <ctime>

// Draws the whole face anew on each pass, the hands placed by fractions of a turn: 0 points to 12
// and 0.25 to 3, and the cosine is subtracted because screen y grows downwards. The start time is
// read once; after that the loop counts the seconds itself.
static void hand(double turns, int length, int thickness, int colour) {
    const double a = turns * 2 * M_PI;
    setcolor(colour);
    setlinestyle(SOLID_LINE, 0, thickness);
    line(250, 250, 250 + (int)std::lround(length * std::sin(a)), 250 - (int)std::lround(length * std::cos(a)));
}

int main(int argc, char **argv) {
    int h, m, s;
    // Unless all three numbers are read, local time overwrites whatever was.
    if (argc < 2 || std::sscanf(argv[1], "%d:%d:%d", &h, &m, &s) != 3) {
        std::time_t now = std::time(nullptr);
        std::tm *t = std::localtime(&now);
        h = t->tm_hour, m = t->tm_min, s = t->tm_sec;
    }
    initwindow(500, 500, "Clock");
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    for (;;) {
        setbkcolor(COLOR(250, 246, 235));
        cleardevice();
        setcolor(COLOR(90, 60, 30));
        setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
        circle(250, 250, 220);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        for (int i = 1; i <= 12; i++) {
            char n[3];
            std::snprintf(n, sizeof n, "%d", i);
            setcolor(COLOR(90, 60, 30));
            outtextxy(250 + (int)std::lround(185 * std::sin(i * M_PI / 6)),
                      250 - (int)std::lround(185 * std::cos(i * M_PI / 6)), n);
        }
        // The minutes carry the hour hand between numerals: 15:30 gives (3 + 0.5) / 12, about 0.29
        // of a turn.
        hand((h % 12 + m / 60.0) / 12, 110, THICK_WIDTH, BLACK);
        hand((m + s / 60.0) / 60, 165, THICK_WIDTH, COLOR(30, 30, 110));
        hand(s / 60.0, 190, NORM_WIDTH, COLOR(200, 0, 0));
        if (kbhit()) break;
        delay(1000);
        if (++s == 60) s = 0, ++m;
        // h needs no wrap, since only h % 12 is drawn.
        if (m == 60) m = 0, ++h;
    }
    // Takes the key that kbhit only reported.
    getch();
    closegraph();
    return 0;
}
