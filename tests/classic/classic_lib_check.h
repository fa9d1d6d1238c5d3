/* The compiler's library as classic programs use it, in C and C++, with the
 * system's headers before the classic ones (SYSTEM_HEADERS_FIRST) or after
 * them: either order must build without a warning, and the classic meaning
 * of random and getdate must win. Built, never run. */
#ifdef SYSTEM_HEADERS_FIRST
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#endif

/* graphics.h first, as classic programs begin: what it brings must stand
 * on its own. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <bios.h>
#include <mem.h>
#include <alloc.h>
#include <process.h>

#ifndef SYSTEM_HEADERS_FIRST
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#ifdef __cplusplus
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#endif
#endif

int classic_lib_check(void);

int classic_lib_check(void) {
    char far *text = (char far *)farmalloc(40);
    char near *other = (char near *)farcalloc(4, 10);
    int huge *numbers = (int huge *)farrealloc(0, 4 * sizeof(int));
    struct time now;
    struct date today;
    unsigned long left = coreleft() + farcoreleft();
    int sum = 0;
    if (!text || !other || !numbers) return 1;
    randomize();
    sum += random(6);
    itoa(-12, text, 10);
    ltoa(-12L, text, 16);
    ultoa(12UL, text, 2);
    strupr(text);
    strlwr(text);
    sum += stricmp(text, "x") + strcmpi(text, "x") + strnicmp(text, "x", 1);
    movmem(text, other, 4);
    setmem(other, 4, 'a');
    memmove(other, text, 4);
    sum += bioskey(1) + biosequip() + (int)biostime(0, 0L);
    gettime(&now);
    getdate(&today);
    settime(&now);
    setdate(&today);
    sum += now.ti_hour + now.ti_min + now.ti_sec + now.ti_hund + today.da_year + today.da_mon + today.da_day;
    sum += (int)(time(NULL) & 1) + (int)(getpid() & 1) + (int)(rand() & 1);
    sleep(0);
    delay(0);
#if defined(_GNU_SOURCE) || defined(__cplusplus)
    {
        /* The C library's own random stays declared, under its name in
         * parentheses or without a call. */
        long (*system_random)(void) = random;
        sum += (int)((random)() & 1) + (system_random != 0);
    }
#endif
    farfree(numbers);
    farfree(other);
    farfree(text);
    if (left == 0) sum += system(NULL);
    if (sum < 0) abort();
    if (sum == 12345) exit(1);
    return sum;
}
