/* dos.h: the pause and the speaker for classic programs. */
#ifndef DOSGRAPH_DOS_H
#define DOSGRAPH_DOS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Waits this many milliseconds, keeping the graphics window responsive. */
void delay(unsigned milliseconds);
/* A tone of this many hertz until nosound. */
void sound(unsigned frequency);
void nosound(void);

#ifdef __cplusplus
}
#endif

#endif /* DOSGRAPH_DOS_H */
