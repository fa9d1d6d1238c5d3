/* The public headers as a C99 program sees them: built with -std=c99
 * -pedantic and every warning an error, so a header that is not plain C99
 * stops the build. Each name a classic program uses is touched once. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>

int classic_header_check_c99(void);

/* The stream output is C++'s alone: a C program may use these names for
 * its own things. */
static int bgiout, outstream, outstreamxy;

int classic_header_check_c99(void) {
    struct palettetype pal;
    struct linesettingstype line_info;
    struct textsettingstype text_info;
    struct fillsettingstype fill_info;
    struct pointtype pt = {1, 2};
    struct viewporttype vp;
    struct arccoordstype arc_info;
    int (*keys)(void) = kbhit;
    void (*pause)(unsigned) = delay;
    int (*font_register)(void (*)(void)) = registerbgifont;
    (void)keys;
    (void)pause;
    (void)font_register;
    (void)pal;
    (void)line_info;
    (void)text_info;
    (void)fill_info;
    (void)vp;
    (void)arc_info;
    bgiout = outstream = outstreamxy = 0;
    return pt.x + MAXCOLORS + DETECT + CGA + MCGA + EGA + EGA64 + EGAMONO + VGA + VGAHI + CGAHI + EGAMONOHI +
           WHITE + USERBIT_LINE + THICK_WIDTH + USER_FILL + NOT_PUT + GOTHIC_FONT + BOLD_FONT + VERT_DIR + USER_CHAR_SIZE +
           TOP_TEXT + grInvalidVersion + (int)sizeof pal.colors;
}
