/* alloc.h: the classic memory functions. One flat heap: the far ones are
 * malloc, calloc, realloc and free under their classic names. */
#ifndef DOSGRAPH_ALLOC_H
#define DOSGRAPH_ALLOC_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

#include <stdlib.h>

#include "dosgraph/classic_lib.h"

#ifdef __cplusplus
extern "C" {
#endif

/* malloc of size bytes; null when it cannot be had. */
void *farmalloc(unsigned long size) DOSGRAPH_LINK_NAME(dosgraph_farmalloc);
/* count items of size bytes, zeroed; null when the product overflows or
 * cannot be had. */
void *farcalloc(unsigned long count, unsigned long size) DOSGRAPH_LINK_NAME(dosgraph_farcalloc);
/* realloc under its classic name. */
void *farrealloc(void *block, unsigned long size) DOSGRAPH_LINK_NAME(dosgraph_farrealloc);
void farfree(void *block) DOSGRAPH_LINK_NAME(dosgraph_farfree);
/* The free memory of the machine in bytes, at most 640 KiB (655360): more
 * than the classic machine ever had would overflow the sums of programs
 * written for it. */
unsigned long coreleft(void) DOSGRAPH_LINK_NAME(dosgraph_coreleft);
unsigned long farcoreleft(void) DOSGRAPH_LINK_NAME(dosgraph_farcoreleft);

#ifdef __cplusplus
}
#endif

#pragma GCC visibility pop

#endif /* DOSGRAPH_ALLOC_H */
