/* mem.h: the classic memory block functions beside string.h's own. */
#ifndef DOSGRAPH_MEM_H
#define DOSGRAPH_MEM_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

#include <string.h>

#include "dosgraph/classic_lib.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Copies n bytes from src to dest, which may overlap (memmove with the
 * classic order of arguments). */
void movmem(const void *src, void *dest, unsigned n) DOSGRAPH_LINK_NAME(dosgraph_movmem);
/* Sets n bytes at dest to c (memset with the classic order of arguments). */
void setmem(void *dest, unsigned n, char c) DOSGRAPH_LINK_NAME(dosgraph_setmem);

#ifdef __cplusplus
}
#endif

#pragma GCC visibility pop

#endif /* DOSGRAPH_MEM_H */
