/* A busy loop of kbhit with no pause, as a game's frame loop makes it, then
 * the C library's scanf with no key read in between: the key that ended the
 * loop is not echoed, and scanf gets a whole, echoed line. With the argument
 * "end" it returns as soon as the loop is over instead. */
#include <conio.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
    char name[64];
    unsigned long passes = 0;
    printf("polling\n");
    fflush(stdout);
    while (!kbhit()) ++passes;
    if (argc > 1 && strcmp(argv[1], "end") == 0) return 0;
    printf("Your name: ");
    fflush(stdout);
    if (scanf("%63s", name) != 1) return 2;
    printf("Hello, %s (%s)\n", name, passes > 0 ? "polled" : "never polled");
    return 0;
}
