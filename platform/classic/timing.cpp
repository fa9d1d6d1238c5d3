// dos.h: the pause and the speaker.
#include "../../include/dos.h"

#include "console.h"

void delay(unsigned milliseconds) { console::delay(milliseconds); }
void sound(unsigned frequency) { console::sound(frequency); }
void nosound(void) { console::nosound(); }
