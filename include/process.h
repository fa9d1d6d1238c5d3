/* process.h: the process functions classic programs use, as the C library
 * gives them: exit, abort and system from stdlib.h, getpid from unistd.h.
 * The classic spawn and exec families (with their P_WAIT, P_OVERLAY modes)
 * are not provided; unistd.h's exec functions are the system's own. */
#ifndef DOSGRAPH_PROCESS_H
#define DOSGRAPH_PROCESS_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

#include <stdlib.h>
#include <unistd.h>

#include "dosgraph/classic_lib.h"

#pragma GCC visibility pop

#endif /* DOSGRAPH_PROCESS_H */
