/* Far pointers initialised at file scope, as classic C programs wrote them:
 * MK_FP of constants is an address constant (checked as strict C99 and as
 * C with the GNU extensions). */
#include "dos.h"

unsigned char far *c_vga = MK_FP(0xA000, 0);
unsigned char far *c_vga_row = MK_FP(0xA000 + 20 * 3, 7);
unsigned char far *c_text = MK_FP(0xB800, 160);
unsigned long far *c_ticks = MK_FP(0x40, 0x6C);
char far *c_nowhere = MK_FP(0x1234, 0);

/* A handler as classic programs declared one. */
static void interrupt tick(void) {}
void (*c_old_tick)();
void c_install(void) {
    c_old_tick = getvect(0x1C);
    setvect(0x1C, tick);
    setvect(0x1C, c_old_tick);
}
