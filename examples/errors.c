/* The error path: asking for a mode the adapter lacks fails, and
 * grapherrormsg says why. The program prints that, starts the mode it can
 * have, and shows the message on the screen too. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    int gd = VGA, gm = 7, err;
    char message[200];

    initgraph(&gd, &gm, "");
    err = graphresult();
    sprintf(message, "VGA mode 7: %s (%d)", grapherrormsg(err), err);
    printf("%s\n", message);
    if (err == grOk) return 1;

    gd = DETECT;
    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    /* Drawing while graphics is closed is refused the same way. */
    closegraph();
    line(0, 0, 10, 10);
    printf("after closegraph: %s\n", grapherrormsg(graphresult()));
    initgraph(&gd, &gm, "");
    setcolor(LIGHTRED);
    rectangle(20, 20, getmaxx() - 20, 80);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(getmaxx() / 2, 50, message);
    outtextxy(getmaxx() / 2, 120, "Press a key");
    getch();
    closegraph();
    return 0;
}
