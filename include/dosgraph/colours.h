/* dosgraph/colours.h: the sixteen colours of the PC's palette by name, and
 * the blink bit of a text attribute. graphics.h and conio.h both include
 * it, so a program may name either header first, or both. */
#ifndef DOSGRAPH_COLOURS_H
#define DOSGRAPH_COLOURS_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

enum COLORS {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

/* Added to a text colour (textcolor(RED + BLINK)): the character blinks. */
#define BLINK 128

#pragma GCC visibility pop

#endif /* DOSGRAPH_COLOURS_H */
