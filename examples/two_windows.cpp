// Two windows at once: a drawing in each, each with its own colours and
// settings, switched with setcurrentwindow. Any key ends both.
#include <graphics.h>

int main() {
    int left = initwindow(300, 200, "Circles", 0, 0);
    int right = initwindow(300, 200, "Squares", 320, 0);
    setcurrentwindow(left);
    setbkcolor(COLOR(255, 240, 240));
    cleardevice();
    for (int r = 10; r < 100; r += 12) {
        setcolor(COLOR(200, r * 2, 40));
        circle(150, 100, r);
    }
    setcurrentwindow(right);
    setbkcolor(COLOR(235, 245, 255));
    cleardevice();
    for (int s = 10; s < 100; s += 12) {
        setcolor(COLOR(40, s * 2, 200));
        rectangle(150 - s, 100 - s, 150 + s, 100 + s);
    }
    setcurrentwindow(left);
    outtextxy(10, 10, "window one");
    setcurrentwindow(right);
    outtextxy(10, 10, "window two");
    getch();
    closegraph();
    return 0;
}
