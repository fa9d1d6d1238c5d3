/* dosgraph/classic_lib.h: what classic programs took from their compiler's
 * own library beside the graphics: the pointer qualifiers of its memory
 * models, random numbers, number-to-text conversions and case-blind text.
 * graphics.h, conio.h and dos.h include it, so a classic program builds
 * unchanged whichever of them it names.
 *
 * The functions are linked under names of the library's own (dosgraph_...),
 * so none of them meets a C library's function, or a program's, at link
 * time. Where the C library declares the same name otherwise (random), a
 * macro gives the classic meaning to a program that includes this header. */
#ifndef DOSGRAPH_CLASSIC_LIB_H
#define DOSGRAPH_CLASSIC_LIB_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

/* Before random is defined: stdlib.h's own declaration of random(void)
 * stays intact, and a later #include <stdlib.h> is a no-op. */
#include <stdlib.h>

/* One flat address space: a pointer is a pointer whatever its model said. */
#ifndef far
#define far
#endif
#ifndef near
#define near
#endif
#ifndef huge
#define huge
#endif

#ifndef DOSGRAPH_LINK_NAME
/* Gives a declaration the library's own name at link time. */
#define DOSGRAPH_LINK_NAME(name) __asm__(#name)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A number from 0 to n - 1 from rand()'s sequence (0 when n < 1). */
int dosgraph_random(int n);
#ifdef random
#undef random
#endif
#define random(n) dosgraph_random(n)
/* Seeds rand()'s sequence from the clock. */
void randomize(void) DOSGRAPH_LINK_NAME(dosgraph_randomize);

/* The digits of value in radix 2..36 (lower-case letters) into buffer, which
 * is returned. Only radix 10 writes a minus sign; in other radices a
 * negative value is written as its unsigned bits. Another radix gives an
 * empty text. The buffer needs room for 33 characters (65 for ltoa). */
char *itoa(int value, char *buffer, int radix) DOSGRAPH_LINK_NAME(dosgraph_itoa);
char *ltoa(long value, char *buffer, int radix) DOSGRAPH_LINK_NAME(dosgraph_ltoa);
char *ultoa(unsigned long value, char *buffer, int radix) DOSGRAPH_LINK_NAME(dosgraph_ultoa);

/* Turns the ASCII letters of text to upper (lower) case in place; returns
 * text (a null pointer changes nothing). */
char *strupr(char *text) DOSGRAPH_LINK_NAME(dosgraph_strupr);
char *strlwr(char *text) DOSGRAPH_LINK_NAME(dosgraph_strlwr);

/* strcmp ignoring the case of ASCII letters; a null pointer compares as the
 * empty text. */
int stricmp(const char *a, const char *b) DOSGRAPH_LINK_NAME(dosgraph_stricmp);
int strcmpi(const char *a, const char *b) DOSGRAPH_LINK_NAME(dosgraph_strcmpi);
/* strncmp ignoring the case of ASCII letters. */
int strnicmp(const char *a, const char *b, size_t n) DOSGRAPH_LINK_NAME(dosgraph_strnicmp);

#ifdef __cplusplus
}
#endif

#pragma GCC visibility pop

#endif /* DOSGRAPH_CLASSIC_LIB_H */
