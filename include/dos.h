/* dos.h: the pause, the speaker and the clock for classic programs. */
#ifndef DOSGRAPH_DOS_H
#define DOSGRAPH_DOS_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

/* Before getdate is defined: the C library declares a getdate of its own
 * (with _GNU_SOURCE), and a later #include <time.h> is then a no-op. */
#include <time.h>
/* sleep(seconds), as the system declares it. */
#include <unistd.h>

#include "dosgraph/classic_lib.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Waits this many milliseconds, keeping the graphics window responsive. */
void delay(unsigned milliseconds);
/* A tone of this many hertz until nosound. */
void sound(unsigned frequency);
void nosound(void);

/* The time of day in the classic field order. */
struct time {
    unsigned char ti_min;
    unsigned char ti_hour;
    unsigned char ti_hund;
    unsigned char ti_sec;
};
/* The date: the year in full, the day 1..31 and the month 1..12. */
struct date {
    int da_year;
    char da_day;
    char da_mon;
};

/* The local time, to the hundredth of a second. */
void gettime(struct time *now) DOSGRAPH_LINK_NAME(dosgraph_gettime);
/* The local date. */
void dosgraph_getdate(struct date *today);
#ifdef getdate
#undef getdate
#endif
#define getdate dosgraph_getdate
/* These would set the system's clock, which is not a program's to change:
 * they change nothing and set errno to EPERM. */
void settime(struct time *now) DOSGRAPH_LINK_NAME(dosgraph_settime);
void setdate(struct date *today) DOSGRAPH_LINK_NAME(dosgraph_setdate);

#ifdef __cplusplus
}
#endif

#pragma GCC visibility pop

#endif /* DOSGRAPH_DOS_H */
