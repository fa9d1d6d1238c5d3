/* conio.h: keys for classic programs, from the graphics window and the
 * terminal alike, in the order they were typed. */
#ifndef DOSGRAPH_CONIO_H
#define DOSGRAPH_CONIO_H

#include "dosgraph/classic_lib.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Waits for a key and returns its code without echo. A key without a
 * character code (arrows, function keys, ...) returns 0, and its scan code
 * on the next call. With no terminal and no window the program ends with a
 * message and exit status 1. */
int getch(void);
/* A key is waiting (non-zero); never waits. */
int kbhit(void);

#ifdef __cplusplus
}
#endif

#endif /* DOSGRAPH_CONIO_H */
