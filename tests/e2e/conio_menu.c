/* A classic text program: a menu placed with gotoxy in colours, a key
 * read with getch, then a name read with the C library's scanf. */
#include <conio.h>
#include <stdio.h>

int main(void) {
    char name[64];
    int choice;
    textbackground(BLUE);
    clrscr();
    textcolor(YELLOW);
    gotoxy(30, 5);
    cprintf("Main menu");
    textcolor(WHITE);
    gotoxy(30, 7);
    cprintf("1. Greet");
    gotoxy(30, 8);
    cprintf("2. Quit");
    textcolor(LIGHTGREEN);
    gotoxy(30, 10);
    cprintf("Choice: ");
    choice = getch();
    normvideo();
    gotoxy(1, 12);
    cprintf("Your name: ");
    if (scanf("%63s", name) != 1) return 2;
    gotoxy(1, 14);
    cprintf("Hello, %s (choice %c)", name, choice);
    gotoxy(1, 16);
    return 0;
}
