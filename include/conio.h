/* conio.h: the classic text console. A screen of character cells with
 * colours, a window that clips, wraps and scrolls, a cursor, and keys from
 * the graphics window and the terminal alike, in the order they were typed.
 *
 * Choices where the classic interface leaves room (the manual page conio(3)
 * has them all). In short:
 * - The screen is 80 x 25 cells, or the terminal's size where that is
 *   larger; textmode(C4350) gives 80 x 50, the 40 modes 40 x 25. It is drawn
 *   on the terminal with its standard sequences; when standard output is no
 *   terminal it gets the characters alone, with line breaks.
 * - Coordinates are 1-based: the screen's for window, gettext, puttext and
 *   movetext, the window's for gotoxy, wherex and wherey. Arguments outside
 *   them change nothing.
 * - While graphics is shown, putch, cputs and cprintf draw on the visual
 *   page in the 8 x 8 font, one cell of 8 x 8 pixels per character, and the
 *   window and the cursor count in those cells.
 * - Between key reads the terminal is in its line mode with echo, so the C
 *   library's scanf, fgets and getchar read whole lines; while graphics is
 *   shown on the terminal it stays without echo.
 * - The functions link under names of the library's own (dosgraph_clrscr,
 *   ...), so none meets another library's function of the same name;
 *   getpass is the C library's own. */
#ifndef DOSGRAPH_CONIO_H
#define DOSGRAPH_CONIO_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

#include "dosgraph/classic_lib.h"
#include "dosgraph/colours.h"

/* Text modes for textmode and text_info.currmode. */
enum text_modes {
    LASTMODE = -1,
    BW40 = 0,
    C40 = 1,
    BW80 = 2,
    C80 = 3,
    MONO = 7,
    C4350 = 64
};

/* Cursor shapes for _setcursortype. */
#define _NOCURSOR 0
#define _SOLIDCURSOR 1
#define _NORMALCURSOR 2

/* What gettextinfo reports: the window in screen coordinates, the text
 * attribute and the one at start-up, the mode, the screen's size and the
 * cursor in window coordinates. */
struct text_info {
    unsigned char winleft;
    unsigned char wintop;
    unsigned char winright;
    unsigned char winbottom;
    unsigned char attribute;
    unsigned char normattr;
    unsigned char currmode;
    unsigned char screenheight;
    unsigned char screenwidth;
    unsigned char curx;
    unsigned char cury;
};

#ifdef __cplusplus
extern "C" {
#endif

/* --- keys --- */
/* Waits for a key and returns its code without echo. A key without a
 * character code (arrows, function keys, ...) returns 0, and its scan code
 * on the next call. With no terminal and no window the program ends with a
 * message and exit status 1. */
int getch(void);
/* A key is waiting (non-zero); never waits. */
int kbhit(void);
/* getch, and the character drawn at the cursor (not a key's 0). */
int getche(void) DOSGRAPH_LINK_NAME(dosgraph_getche);
/* Makes ch the next key getch, getche and kbhit see; EOF when one is
 * pushed back already. */
int ungetch(int ch) DOSGRAPH_LINK_NAME(dosgraph_ungetch);
/* Reads a line with echo and Backspace: buffer[0] holds the most it may
 * take, counting the Enter that ends it (so buffer[0] - 1 characters);
 * buffer[1] gets the count read, buffer + 2 the characters and a 0. Returns
 * buffer + 2. */
char *cgets(char *buffer) DOSGRAPH_LINK_NAME(dosgraph_cgets);
/* scanf from lines typed as cgets reads them; what a line has left over
 * waits for the next cscanf. The number of fields stored, EOF at the end of
 * input. */
int cscanf(const char *format, ...) DOSGRAPH_LINK_NAME(dosgraph_cscanf)
#if defined(__GNUC__)
    __attribute__((format(scanf, 1, 2)))
#endif
    ;
/* The C library's own (unistd.h): prompts on the terminal and reads a line
 * without echo. */
char *getpass(const char *prompt);

/* --- output at the cursor --- */
/* Writes one character with the text attribute; '\n' moves down a line
 * (no carriage return), '\r' to the window's left, '\b' one to the left,
 * '\a' rings the bell. Returns ch. */
int putch(int ch) DOSGRAPH_LINK_NAME(dosgraph_putch);
/* Writes a text as putch does each character; returns the last one (0 for
 * an empty text). */
int cputs(const char *text) DOSGRAPH_LINK_NAME(dosgraph_cputs);
/* printf to the cursor, as cputs writes; returns the characters written. */
int cprintf(const char *format, ...) DOSGRAPH_LINK_NAME(dosgraph_cprintf)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

/* --- the window and the cursor --- */
/* Clears the window with the text attribute; cursor to (1, 1). */
void clrscr(void) DOSGRAPH_LINK_NAME(dosgraph_clrscr);
/* Clears from the cursor to the window's right edge. */
void clreol(void) DOSGRAPH_LINK_NAME(dosgraph_clreol);
/* Removes the cursor's line; the lines below move up, a blank one comes in
 * at the bottom. */
void delline(void) DOSGRAPH_LINK_NAME(dosgraph_delline);
/* A blank line at the cursor's; the lines below move down, the bottom one
 * is lost. */
void insline(void) DOSGRAPH_LINK_NAME(dosgraph_insline);
/* Moves the cursor within the window. */
void gotoxy(int x, int y) DOSGRAPH_LINK_NAME(dosgraph_gotoxy);
/* The cursor's column and row within the window. */
int wherex(void) DOSGRAPH_LINK_NAME(dosgraph_wherex);
int wherey(void) DOSGRAPH_LINK_NAME(dosgraph_wherey);
/* Makes a rectangle of the screen the window; the cursor goes to (1, 1). */
void window(int left, int top, int right, int bottom) DOSGRAPH_LINK_NAME(dosgraph_window);

/* --- attributes, modes, the cursor's shape --- */
/* The character colour 0-15, plus BLINK. */
void textcolor(int color) DOSGRAPH_LINK_NAME(dosgraph_textcolor);
/* The background colour 0-7. */
void textbackground(int color) DOSGRAPH_LINK_NAME(dosgraph_textbackground);
/* The whole attribute: blink bit, background in bits 4-6, colour in 0-3. */
void textattr(int attribute) DOSGRAPH_LINK_NAME(dosgraph_textattr);
/* The bright half of the colours on (highvideo) or off (lowvideo). */
void highvideo(void) DOSGRAPH_LINK_NAME(dosgraph_highvideo);
void lowvideo(void) DOSGRAPH_LINK_NAME(dosgraph_lowvideo);
/* The attribute the program started with. */
void normvideo(void) DOSGRAPH_LINK_NAME(dosgraph_normvideo);
/* A new text mode (LASTMODE: the one before): the screen cleared, the
 * window the whole screen, the attribute the one at start-up. */
void textmode(int mode) DOSGRAPH_LINK_NAME(dosgraph_textmode);
/* The window, attribute, mode, sizes and cursor. */
void gettextinfo(struct text_info *info) DOSGRAPH_LINK_NAME(dosgraph_gettextinfo);
/* _NOCURSOR, _SOLIDCURSOR or _NORMALCURSOR. */
void _setcursortype(int type) DOSGRAPH_LINK_NAME(dosgraph_setcursortype);

/* --- cells of the text screen, two bytes each: character, attribute --- */
/* Copies a rectangle of the screen into buffer; 1, or 0 for a rectangle
 * that is not on the screen (buffer untouched). The compiler knows gettext
 * as the C library's message lookup, so the classic one is a macro for the
 * library's own name. */
#define gettext dosgraph_gettext
int dosgraph_gettext(int left, int top, int right, int bottom, void *buffer);
/* Copies buffer onto a rectangle of the screen; 1, or 0 as gettext. */
int puttext(int left, int top, int right, int bottom, const void *buffer) DOSGRAPH_LINK_NAME(dosgraph_puttext);
/* Copies a rectangle of the screen to another place, overlapping or not;
 * 1, or 0 when either is not on the screen. */
int movetext(int left, int top, int right, int bottom, int destleft, int desttop)
    DOSGRAPH_LINK_NAME(dosgraph_movetext);

#ifdef __cplusplus
}
#endif

#pragma GCC visibility pop

#endif /* DOSGRAPH_CONIO_H */
