/* process.h: the process functions classic programs use, as the C library
 * gives them: exit, abort and system from stdlib.h, getpid from unistd.h.
 * The classic spawn and exec families (with their P_WAIT, P_OVERLAY modes)
 * are not provided; unistd.h's exec functions are the system's own. */
#ifndef DOSGRAPH_PROCESS_H
#define DOSGRAPH_PROCESS_H

#include <stdlib.h>
#include <unistd.h>

#include "dosgraph/classic_lib.h"

#endif /* DOSGRAPH_PROCESS_H */
