/* Graphics on the terminal, a key typed while it waits in a loop of kbhit
 * and delay, then line input with scanf once graphics is closed. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    int gd = DETECT, gm = 0, key;
    char word[32];
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) return 3;
    textcolor(WHITE);
    cputs("press a key");
    while (!kbhit()) delay(20);
    key = getch();
    closegraph();
    printf("key %c\nword? ", key);
    if (scanf("%31s", word) != 1) return 2;
    printf("word %s\n", word);
    return 0;
}
