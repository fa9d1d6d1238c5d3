/* What extras_c.c does through the C declarations, for the C++ test. */
#ifndef EXTRAS_C_H
#define EXTRAS_C_H

#ifdef __cplusplus
extern "C" {
#endif

struct c_mouse_seen {
    int x, y;              /* mousex, mousey */
    int waiting;           /* ismouseclick before getmouseclick */
    int click_x, click_y;  /* what getmouseclick gave */
    int waiting_after;     /* ismouseclick after it */
};

/* Asks the mouse about `kind` and takes its event; forgets the moves. */
void c_mouse(int kind, struct c_mouse_seen *seen);
/* Saves the screen's 10 x 5 corner to `file`, then loads it into the
 * rectangle (20, 20)-(39, 29), twice its size. */
void c_save_and_load(const char *file);

#ifdef __cplusplus
}
#endif

#endif
