/* A loop of delay and kbhit, as games and animations poll for keys: the
 * keys typed during its pauses come as typed (Enter 13, Backspace 8), and
 * the terminal echoes none of them. */
#include <conio.h>
#include <dos.h>

int main(void) {
    int keys[3] = {0, 0, 0}, n = 0, frame = 0;
    clrscr();
    cputs("polling");
    while (n < 3) {
        gotoxy(1, 2);
        cprintf("frame %d", frame++);
        delay(30);
        if (kbhit()) keys[n++] = getch();
    }
    gotoxy(1, 4);
    cprintf("keys %d %d %d", keys[0], keys[1], keys[2]);
    return 0;
}
