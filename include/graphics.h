/* graphics.h: the classic graphics interface for C and C++ programs.
 *
 * Programs written for the classic BGI-style library build unchanged:
 * the same function names and signatures, records and constants. The four
 * adapter numbers named after a maker are not defined here; their numbers
 * (6, 7, 8) still work. Write the number where such a program names one.
 *
 * Choices where the classic interface leaves room, besides those of the C++
 * interface (graph.h), are listed in the manual page dosgraph(3). In short:
 * - initgraph with DETECT, or an adapter number 1..9, needs no driver file;
 *   DETECT asks installed drivers first, then picks VGA mode VGAHI. The
 *   environment variable DOSGRAPH_SETTINGS gives those adapters a settings
 *   text (screen=memory, png=FILE, keys=..., trace=FILE, zoom=N, ...).
 * - Texts returned as char * stay valid for the rest of the run.
 * - struct palettetype holds registers as signed char: registers 128..254
 *   read back as negative numbers and are taken back as the same register
 *   by setallpalette, 255 reads as -1 ("leave as it is"); the C++
 *   interface reaches every register.
 * - A null pointer where a record, a buffer or a text is needed sets
 *   grError and changes nothing.
 */
#ifndef DOSGRAPH_GRAPHICS_H
#define DOSGRAPH_GRAPHICS_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

#include "dosgraph/classic_lib.h"

#define MAXCOLORS 15

enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grNoScanMem = -6,
    grNoFloodMem = -7,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
    grInvalidDeviceNum = -15,
    grInvalidVersion = -18
};

enum graphics_drivers {
    CURRENT_DRIVER = -1,
    DETECT = 0,
    CGA = 1,
    MCGA = 2,
    EGA = 3,
    EGA64 = 4,
    EGAMONO = 5,
    VGA = 9
};

enum graphics_modes {
    CGAC0 = 0, CGAC1 = 1, CGAC2 = 2, CGAC3 = 3, CGAHI = 4,
    MCGAC0 = 0, MCGAC1 = 1, MCGAC2 = 2, MCGAC3 = 3, MCGAMED = 4, MCGAHI = 5,
    EGALO = 0, EGAHI = 1,
    EGA64LO = 0, EGA64HI = 1,
    EGAMONOHI = 3,
    VGALO = 0, VGAMED = 1, VGAHI = 2
};

/* The colour names BLACK .. WHITE, shared with conio.h. */
#include "dosgraph/colours.h"

/* The DAC registers that the 16-colour EGA and VGA modes of the built-in
 * adapters start their palette registers with, for setpalette and
 * setrgbpalette: EGA_BROWN is the register BROWN shows, and so on. */
enum EGA_colors {
    EGA_BLACK = 0, EGA_BLUE = 1, EGA_GREEN = 2, EGA_CYAN = 3, EGA_RED = 4, EGA_MAGENTA = 5,
    EGA_BROWN = 20, EGA_LIGHTGRAY = 7, EGA_DARKGRAY = 56, EGA_LIGHTBLUE = 57, EGA_LIGHTGREEN = 58,
    EGA_LIGHTCYAN = 59, EGA_LIGHTRED = 60, EGA_LIGHTMAGENTA = 61, EGA_YELLOW = 62, EGA_WHITE = 63
};

enum line_styles { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

enum fill_patterns {
    EMPTY_FILL, SOLID_FILL, LINE_FILL, LTSLASH_FILL, SLASH_FILL, BKSLASH_FILL, LTBKSLASH_FILL,
    HATCH_FILL, XHATCH_FILL, INTERLEAVE_FILL, WIDE_DOT_FILL, CLOSE_DOT_FILL, USER_FILL
};

enum putimage_ops { COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT };

enum font_names {
    DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3, GOTHIC_FONT = 4,
    SCRIPT_FONT = 5, SIMPLEX_FONT = 6, TRIPLEX_SCR_FONT = 7, COMPLEX_FONT = 8, EUROPEAN_FONT = 9, BOLD_FONT = 10
};

#define HORIZ_DIR 0
#define VERT_DIR 1
#define USER_CHAR_SIZE 0

enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

struct palettetype {
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};

struct linesettingstype {
    int linestyle;
    unsigned upattern;
    int thickness;
};

struct textsettingstype {
    int font;
    int direction;
    int charsize;
    int horiz;
    int vert;
};

struct fillsettingstype {
    int pattern;
    int color;
};

struct pointtype {
    int x, y;
};

struct viewporttype {
    int left, top, right, bottom;
    int clip;
};

struct arccoordstype {
    int x, y;
    int xstart, ystart, xend, yend;
};

#ifdef __cplusplus
extern "C" {
#endif

/* --- set-up and errors --- */
void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
void closegraph(void);
void detectgraph(int *graphdriver, int *graphmode);
void graphdefaults(void);
int graphresult(void);
char *grapherrormsg(int errorcode);
int installuserdriver(const char *name, int (*detect)(void));
int installuserfont(const char *name);
int registerbgidriver(void (*driver)(void));
int registerbgifont(void (*font)(void));
int registerfarbgidriver(void *driver);
int registerfarbgifont(void *font);
unsigned setgraphbufsize(unsigned bufsize);
char *getdrivername(void);
int getgraphmode(void);
void setgraphmode(int mode);
int getmaxmode(void);
char *getmodename(int mode_number);
void getmoderange(int graphdriver, int *lomode, int *himode);
void restorecrtmode(void);
int getmaxx(void);
int getmaxy(void);
int getmaxcolor(void);
void *_graphgetmem(unsigned size);
void _graphfreemem(void *ptr, unsigned size);

/* --- pages, viewports, pixels --- */
void setactivepage(int page);
void setvisualpage(int page);
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(struct viewporttype *viewport);
void clearviewport(void);
void cleardevice(void);
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);

/* --- position and lines --- */
void moveto(int x, int y);
void moverel(int dx, int dy);
void lineto(int x, int y);
void linerel(int dx, int dy);
int getx(void);
int gety(void);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void drawpoly(int numpoints, const int *polypoints);

/* --- areas and curves --- */
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void circle(int x, int y, int radius);
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void fillellipse(int x, int y, int xradius, int yradius);
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void getarccoords(struct arccoordstype *arccoords);
void fillpoly(int numpoints, const int *polypoints);
void floodfill(int x, int y, int border);

/* --- images --- */
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void *bitmap);
void putimage(int left, int top, const void *bitmap, int op);

/* --- colours and styles --- */
void setcolor(int color);
int getcolor(void);
void setbkcolor(int color);
int getbkcolor(void);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void getlinesettings(struct linesettingstype *lineinfo);
void setfillstyle(int pattern, int color);
void setfillpattern(const char *upattern, int color);
void getfillpattern(char *pattern);
void getfillsettings(struct fillsettingstype *fillinfo);
void getpalette(struct palettetype *palette);
struct palettetype *getdefaultpalette(void);
int getpalettesize(void);
void setpalette(int colornum, int color);
void setallpalette(const struct palettetype *palette);
void setrgbpalette(int colornum, int red, int green, int blue);
void getaspectratio(int *xasp, int *yasp);
void setaspectratio(int xasp, int yasp);
void setwritemode(int mode);

/* --- text --- */
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void setusercharsize(int multx, int divx, int multy, int divy);
void gettextsettings(struct textsettingstype *texttypeinfo);
void outtext(const char *textstring);
void outtextxy(int x, int y, const char *textstring);
int textwidth(const char *textstring);
int textheight(const char *textstring);

/* --- what registerbgifont and registerbgidriver take --- */
void triplex_font(void);
void small_font(void);
void sansserif_font(void);
void gothic_font(void);
void CGA_driver(void);
void EGAVGA_driver(void);
void HIRES_driver(void);
void MONO_driver(void);
void PC400_driver(void);

#ifdef __cplusplus
}
#endif

/* What later course material adds: the mouse and image files, for C and
 * C++ alike; C++ callers also get the forms with references and default
 * arguments, and the keyboard and the pause from graphics.h itself. */
enum mouse_kinds {
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDBLCLK = 0x0209
};

#ifdef __cplusplus
extern "C" {
#endif
/* Where the mouse is, in the mode's own coordinates. */
int mousex(void);
int mousey(void);
/* Takes the waiting event of this kind: where it happened, or -1, -1. */
void getmouseclick(int kind, int *x, int *y);
/* Forgets the waiting event of this kind. */
void clearmouseclick(int kind);
#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include <climits>

extern "C" {
int getch(void);
int kbhit(void);
void delay(unsigned milliseconds);
}

/* The function C calls ismouseclick, which answers 0 or 1. */
namespace dosgraph_c {
extern "C" int ismouseclick(int kind);
}
/* An event of this kind is waiting. */
inline bool ismouseclick(int kind) { return dosgraph_c::ismouseclick(kind) != 0; }
/* getmouseclick into two ints. */
inline void getmouseclick(int kind, int &x, int &y) { getmouseclick(kind, &x, &y); }

/* Saves a rectangle of the active page as PNG (BMP when the name ends in
 * .bmp); the whole screen by default. */
extern "C" void writeimagefile(const char *filename = 0, int left = 0, int top = 0, int right = INT_MAX,
                               int bottom = INT_MAX);
/* Loads a PNG or BMP file into a rectangle of the active page, scaled to
 * fill it, each colour drawn as the nearest one the mode shows. */
extern "C" void readimagefile(const char *filename = 0, int left = 0, int top = 0, int right = INT_MAX,
                              int bottom = INT_MAX);
#else
/* An event of this kind is waiting: 1, else 0. */
int ismouseclick(int kind);
/* Saves a rectangle of the active page as PNG (BMP when the name ends in
 * .bmp); right and bottom beyond the screen stop at its edge. */
void writeimagefile(const char *filename, int left, int top, int right, int bottom);
/* Loads a PNG or BMP file into a rectangle of the active page, scaled to
 * fill it, each colour drawn as the nearest one the mode shows. */
void readimagefile(const char *filename, int left, int top, int right, int bottom);
#endif

/* --- windows of any size, true colour, double buffering, mouse handlers ---
 *
 * initwindow opens a true-colour mode of exactly width x height pixels
 * (two pages of 32-bit pixels) and gives its window number. Every call
 * that takes a colour takes a classic number 0..15 or a COLOR value; in a
 * palette mode a COLOR value draws as the nearest colour the mode has.
 * getpixel gives the classic number where the colour is one of the 16
 * current ones, else the COLOR value. Mouse handlers run on the program's
 * own thread, from inside delay, kbhit, getch, ismouseclick,
 * getmouseclick and swapbuffers: a program that waits in a loop of its own
 * without calling one of them never sees its handlers run. */
enum window_numbers { CURRENT_WINDOW = -1, ALL_WINDOWS = -2, NO_CURRENT_WINDOW = -3 };

/* The second code getch gives after 0 for these keys. */
enum special_keys {
    KEY_HOME = 71, KEY_UP = 72, KEY_PGUP = 73, KEY_LEFT = 75, KEY_CENTER = 76, KEY_RIGHT = 77,
    KEY_END = 79, KEY_DOWN = 80, KEY_PGDN = 81, KEY_INSERT = 82, KEY_DELETE = 83,
    KEY_F1 = 59, KEY_F2 = 60, KEY_F3 = 61, KEY_F4 = 62, KEY_F5 = 63, KEY_F6 = 64, KEY_F7 = 65,
    KEY_F8 = 66, KEY_F9 = 67
};

#define IS_RGB_COLOR(v) (((v) & 0x03000000) == 0x03000000)
#define IS_BGI_COLOR(v) ((v) >= 0 && (v) <= 15)
#define RED_VALUE(v) (converttorgb(v) & 0xFF)
#define GREEN_VALUE(v) ((converttorgb(v) >> 8) & 0xFF)
#define BLUE_VALUE(v) ((converttorgb(v) >> 16) & 0xFF)

#ifdef __cplusplus
extern "C" {
#endif
/* The classic number when (r, g, b) is exactly one of the 16 current
 * colours, else 0x03000000 | b << 16 | g << 8 | r. */
int COLOR(int r, int g, int b);
/* b << 16 | g << 8 | r of a classic number or a COLOR value. */
int converttorgb(int color);
/* The colour the value is shown in, in converttorgb's form. */
int getdisplaycolor(int color);
/* initwindow with all seven arguments (C programs call initwindow with
 * 2 to 7 of them). */
int initwindow7(int width, int height, const char *title, int left, int top, int dbflag, int closeflag);
int getcurrentwindow(void);
void setcurrentwindow(int window);
/* closegraph of one window, CURRENT_WINDOW or ALL_WINDOWS. */
void closewindow(int window);
/* The desktop's size (1920 x 1080 where there is no display); the
 * current window's. */
int getmaxwidth(void);
int getmaxheight(void);
int getwindowwidth(void);
int getwindowheight(void);
int getactivepage(void);
int getvisualpage(void);
/* Swaps the active and the visual page and shows the new visual one. */
void swapbuffers(void);
/* A handler for a kind of mouse event (0 takes it away). */
void registermousehandler(int kind, void (*handler)(int x, int y));
#ifdef __cplusplus
/* Whether events of the kind are kept for ismouseclick / getmouseclick. */
void setmousequeuestatus(int kind, int status = 1);
}

/* The window of width x height, as later course material opens it. */
inline int initwindow(int width, int height, const char *title = "graphics", int left = 0, int top = 0,
                      bool dbflag = false, bool closeflag = true) {
    return initwindow7(width, height, title, left, top, dbflag, closeflag);
}
/* closegraph() closes every window; closegraph(n) window n. */
inline void closegraph(int window) { closewindow(window); }
#else
void setmousequeuestatus(int kind, int status);
#define DOSGRAPH_IW2(w, h) initwindow7(w, h, "graphics", 0, 0, 0, 1)
#define DOSGRAPH_IW3(w, h, t) initwindow7(w, h, t, 0, 0, 0, 1)
#define DOSGRAPH_IW4(w, h, t, l) initwindow7(w, h, t, l, 0, 0, 1)
#define DOSGRAPH_IW5(w, h, t, l, tp) initwindow7(w, h, t, l, tp, 0, 1)
#define DOSGRAPH_IW6(w, h, t, l, tp, db) initwindow7(w, h, t, l, tp, db, 1)
#define DOSGRAPH_IW7(w, h, t, l, tp, db, cf) initwindow7(w, h, t, l, tp, db, cf)
#define DOSGRAPH_IW_PICK(a, b, c, d, e, f, g, name, ...) name
/* initwindow(width, height [, title [, left [, top [, dbflag [, closeflag]]]]]) */
#define initwindow(...)                                                                                  \
    DOSGRAPH_IW_PICK(__VA_ARGS__, DOSGRAPH_IW7, DOSGRAPH_IW6, DOSGRAPH_IW5, DOSGRAPH_IW4, DOSGRAPH_IW3, \
                     DOSGRAPH_IW2, DOSGRAPH_IW_TOO_FEW)(__VA_ARGS__)
#endif

#ifdef __cplusplus
#include <sstream>

/* Text written into a stream, then drawn: outstream at the current position
 * (as outtext), outstreamxy at (x, y) (as outtextxy). Each '\n' starts a
 * line one textheight lower (for vertical text, one to the right), where
 * the first began; outstream leaves the position after the last line's
 * text. The stream is emptied. */
extern std::ostringstream bgiout;
void outstream(std::ostringstream &out = bgiout);
void outstreamxy(int x, int y, std::ostringstream &out = bgiout);
#endif

#pragma GCC visibility pop

#endif /* DOSGRAPH_GRAPHICS_H */
