// A bar graph of the numbers typed in (up to 10, ended by the end of input).
#include <graphics.h>
#include <cstdio>
#include <iostream>
#include <vector>

// Reads numbers until ten are held or a read fails, then scales the bars to the largest and shares
// 500 pixels of width among them. With no number read it ends with status 1 before a window opens.
int main() {
    std::vector<int> values;
    int v;
    std::cout << "Enter up to 10 numbers: " << std::flush;
    while (values.size() < 10 && std::cin >> v) values.push_back(v);
    if (values.empty()) return 1;
    // Starting from 1 keeps the divisor below above zero when no value is positive.
    int biggest = 1;
    for (int x : values) biggest = x > biggest ? x : biggest;

    initwindow(600, 400, "Bar graph");
    setbkcolor(COLOR(250, 250, 250));
    cleardevice();
    setcolor(BLACK);
    line(50, 350, 580, 350);
    line(50, 350, 50, 30);
    const int width = 500 / (int)values.size();
    for (std::size_t i = 0; i < values.size(); i++) {
        // The largest positive value gets 300 pixels; beside a 41, a 12 gets 12 * 300 / 41 = 87.
        int height = values[i] * 300 / biggest;
        int left = 60 + (int)i * width;
        setfillstyle(SOLID_FILL, COLOR(40 + 20 * (int)i, 100, 220 - 15 * (int)i));
        bar3d(left, 350 - height, left + width - 15, 350, 6, 1);
        char label[16];
        std::snprintf(label, sizeof label, "%d", values[i]);
        outtextxy(left + 2, 350 - height - 20, label);
    }
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
    outtextxy(200, 360, "Your numbers");
    getch();
    closegraph();
    return 0;
}
