// dos.h: the pause and the speaker.
#include "../../include/dos.h"

#include "conio_internal.h"
#include "console.h"

void delay(unsigned milliseconds) {
    classic::conio::sync();  // what the program wrote shows during the pause
    console::delay(milliseconds);
}
void sound(unsigned frequency) { console::sound(frequency); }
void nosound(void) { console::nosound(); }
