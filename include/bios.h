/* bios.h: the BIOS keyboard, equipment and clock services for classic
 * programs. The keys are the same queue getch reads. */
#ifndef DOSGRAPH_BIOS_H
#define DOSGRAPH_BIOS_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

#include "dosgraph/classic_lib.h"

#ifdef __cplusplus
extern "C" {
#endif

/* cmd 0: waits for a key and returns its scan code times 256 plus its
 * character (0x1C0D for Enter, 0x1E61 for 'a', 0x4800 for Up, whose
 * character is 0). cmd 1: 0 when no key waits, otherwise the same value for
 * the next key, which stays queued. cmd 2: the shift state (bit 0 right
 * Shift, 1 left Shift, 2 Ctrl, 3 Alt, 4 Scroll Lock, 5 Num Lock, 6 Caps
 * Lock, 7 Insert); 0, since no source reports its modifiers alone. Other
 * commands return 0. */
int bioskey(int cmd) DOSGRAPH_LINK_NAME(dosgraph_bioskey);
/* The equipment byte of the BIOS data area in the low byte (the display
 * drivers write their video bits 4-5 into it when they start). */
int biosequip(void) DOSGRAPH_LINK_NAME(dosgraph_biosequip);
/* cmd 0: the clock ticks since midnight of the local time, 18.2065 a
 * second. Any other cmd would set the tick count, which is the system's
 * clock: it sets nothing and returns 0. */
long biostime(int cmd, long newtime) DOSGRAPH_LINK_NAME(dosgraph_biostime);

#ifdef __cplusplus
}
#endif

#pragma GCC visibility pop

#endif /* DOSGRAPH_BIOS_H */
