/* A text menu around graphics, as old course material wrote it: the menu in
 * colour with clrscr, gotoxy and cprintf, a key for each picture, the
 * picture in graphics until a key, and back to the menu until Q. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

static void show_menu(void) {
    textbackground(BLUE);
    clrscr();
    textcolor(YELLOW);
    gotoxy(30, 5);
    cprintf("Pictures");
    textcolor(WHITE);
    gotoxy(26, 8);
    cprintf("1  Circles");
    gotoxy(26, 9);
    cprintf("2  Bars");
    gotoxy(26, 10);
    cprintf("Q  Quit");
    gotoxy(26, 13);
    cputs("Your choice: ");
}

static void circles(void) {
    int r;
    for (r = 10; r < 200; r += 15) {
        setcolor(1 + r / 15 % 15);
        circle(getmaxx() / 2, getmaxy() / 2, r);
    }
}

static void bars(void) {
    int i;
    for (i = 0; i < 8; ++i) {
        setfillstyle(SOLID_FILL, i + 8);
        bar(60 + i * 65, 400 - i * 40, 110 + i * 65, 400);
    }
}

int main(void) {
    int gd = DETECT, gm, choice;

    for (;;) {
        show_menu();
        choice = getch();
        putch(choice);
        cputs("\r\n");
        if (choice == 'q' || choice == 'Q') break;
        if (choice != '1' && choice != '2') continue;
        initgraph(&gd, &gm, "");
        if (graphresult() != grOk) return 1;
        if (choice == '1') circles();
        else bars();
        getch();
        closegraph();
    }
    normvideo();
    clrscr();
    printf("Goodbye.\n");
    return 0;
}
