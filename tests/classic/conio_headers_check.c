/* conio.h beside graphics.h in either order (CONIO_FIRST), and beside the C
 * library's unistd.h, whose getpass it declares too: built as C99, as C with
 * the GNU extensions and as C++ (conio_headers_check.cpp), with every
 * warning an error. Each name of conio.h is touched once. */
#ifdef CONIO_FIRST
#include <conio.h>
#include <graphics.h>
#include <unistd.h>
#else
#include <unistd.h>
#include <graphics.h>
#include <conio.h>
#endif

#include <stddef.h>

int conio_headers_check(void);

typedef char layout_is_classic[(sizeof(struct text_info) == 11 && offsetof(struct text_info, winleft) == 0 &&
                                offsetof(struct text_info, attribute) == 4 &&
                                offsetof(struct text_info, currmode) == 6 &&
                                offsetof(struct text_info, screenheight) == 7 &&
                                offsetof(struct text_info, screenwidth) == 8 &&
                                offsetof(struct text_info, cury) == 10)
                                   ? 1
                                   : -1];

int conio_headers_check(void) {
    struct text_info info;
    void (*voids[])(void) = {clrscr, clreol, delline, insline, highvideo, lowvideo, normvideo};
    void (*ints[])(int) = {textcolor, textbackground, textattr, textmode, _setcursortype};
    int (*keys[])(void) = {getch, kbhit, getche, wherex, wherey};
    int (*one[])(int) = {putch, ungetch};
    int (*out)(const char *, ...) = cprintf;
    int (*in)(const char *, ...) = cscanf;
    int (*text)(const char *) = cputs;
    char *(*line)(char *) = cgets;
    char *(*password)(const char *) = getpass;
    void (*go)(int, int) = gotoxy;
    void (*win)(int, int, int, int) = window;
    void (*ask)(struct text_info *) = gettextinfo;
    int (*get)(int, int, int, int, void *) = gettext;
    int (*put)(int, int, int, int, const void *) = puttext;
    int (*move)(int, int, int, int, int, int) = movetext;
    layout_is_classic *layout = NULL;
    (void)voids;
    (void)ints;
    (void)keys;
    (void)one;
    (void)out;
    (void)in;
    (void)text;
    (void)line;
    (void)password;
    (void)go;
    (void)win;
    (void)ask;
    (void)get;
    (void)put;
    (void)move;
    (void)layout;
    info.curx = 1;
    return info.curx + BLACK + WHITE + BLINK + LASTMODE + BW40 + C40 + BW80 + C80 + MONO + C4350 + _NOCURSOR +
           _SOLIDCURSOR + _NORMALCURSOR + VGAHI;
}
