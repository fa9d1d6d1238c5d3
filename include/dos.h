/* dos.h: the pause, the speaker and the clock for classic programs, and the
 * machine they spoke to directly: the BIOS and DOS calls through int86, the
 * video memory and BIOS data area through far pointers, the VGA's ports and
 * the timer and keyboard interrupt vectors. The platform answers them from
 * its own state (dosgraph-dos(3) lists every call and port). */
#ifndef DOSGRAPH_DOS_H
#define DOSGRAPH_DOS_H

/* What this header declares is exported by the shared library, which hides
 * everything else. */
#pragma GCC visibility push(default)

/* Before getdate is defined: the C library declares a getdate of its own
 * (with _GNU_SOURCE), and a later #include <time.h> is then a no-op. */
#include <time.h>
/* sleep(seconds), as the system declares it. */
#include <unistd.h>
/* size_t, for movedata. */
#include <stddef.h>

#include "dosgraph/classic_lib.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Waits this many milliseconds, keeping the graphics window responsive. */
void delay(unsigned milliseconds);
/* A tone of this many hertz until nosound. */
void sound(unsigned frequency);
void nosound(void);

/* The time of day in the classic field order. */
struct time {
    unsigned char ti_min;
    unsigned char ti_hour;
    unsigned char ti_hund;
    unsigned char ti_sec;
};
/* The date: the year in full, the day 1..31 and the month 1..12. */
struct date {
    int da_year;
    char da_day;
    char da_mon;
};

/* The local time, to the hundredth of a second. */
void gettime(struct time *now) DOSGRAPH_LINK_NAME(dosgraph_gettime);
/* The local date. */
void dosgraph_getdate(struct date *today);
#ifdef getdate
#undef getdate
#endif
#define getdate dosgraph_getdate
/* These would set the system's clock, which is not a program's to change:
 * they change nothing and set errno to EPERM. */
void settime(struct time *now) DOSGRAPH_LINK_NAME(dosgraph_settime);
void setdate(struct date *today) DOSGRAPH_LINK_NAME(dosgraph_setdate);


/* --- the registers of a software interrupt --- */
struct WORDREGS {
    unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    struct WORDREGS x;
    struct BYTEREGS h;
};
struct SREGS {
    unsigned short es, cs, ss, ds;
};

/* Calls interrupt intno with the registers of *in: the video BIOS (0x10),
 * the keyboard BIOS (0x16), the mouse driver (0x33) and a few DOS calls
 * (0x21). *out gets the registers as the service left them; x.cflag is
 * nonzero after a call nobody answers, which changes no other register.
 * Returns the AX of *out. in and out may be the same record. */
int int86(int intno, union REGS *in, union REGS *out) DOSGRAPH_LINK_NAME(dosgraph_int86);
/* The same with segment registers, for the calls that take a buffer at
 * ES:DX (or DS:DX): the segment and offset of a buffer come from FP_SEG and
 * FP_OFF. */
int int86x(int intno, union REGS *in, union REGS *out, struct SREGS *segs) DOSGRAPH_LINK_NAME(dosgraph_int86x);
/* int86(0x21, in, out). */
int intdos(union REGS *in, union REGS *out) DOSGRAPH_LINK_NAME(dosgraph_intdos);
/* The segment registers as a program starts with: all 0. */
void segread(struct SREGS *segs) DOSGRAPH_LINK_NAME(dosgraph_segread);

/* --- video memory and the BIOS data area --- */
/* The memory behind the segments a program may reach: 0xA000 (64 KiB; in
 * the BIOS's mode 0x13 its first 64000 bytes are the page's pixels, one
 * byte each, 320 a row), 0xB800 (the text screen's character and attribute
 * pairs, row by row) and the BIOS data area at 0x40 (the equipment byte at
 * 0x10, the video mode at 0x49, the columns at 0x4A, the timer ticks at
 * 0x6C). Writes are shown at the next sync point (a key poll or read, a
 * delay, a wait for the retrace). */
extern unsigned char dosgraph_video_a000[65536];
extern unsigned char dosgraph_video_b800[32768];
extern unsigned char dosgraph_bios_data[256];

/* The linear address seg * 16 + off of a real-mode far pointer. */
#define DOSGRAPH_LINEAR(seg, off) \
    ((((unsigned long)(unsigned short)(seg)) << 4) + (unsigned long)(unsigned short)(off))
/* The address lies in [base, base + size). */
#define DOSGRAPH_WITHIN(seg, off, base, size) (DOSGRAPH_LINEAR(seg, off) - (base) < (size))
/* The far pointer seg:off: into the memory above for the three segments
 * (segment arithmetic such as MK_FP(0xA000 + 20 * y, x) included), a null
 * pointer for any other address, so a stray access faults at once. With
 * constant arguments it is an address constant, so it initialises a
 * pointer at file scope. Literal addresses (0xA0000000L) reach nothing. */
#define MK_FP(seg, off)                                                                             \
    ((void far *)(DOSGRAPH_WITHIN(seg, off, 0xA0000UL, 0x10000UL)                                   \
                      ? dosgraph_video_a000 + (DOSGRAPH_LINEAR(seg, off) - 0xA0000UL)               \
                  : DOSGRAPH_WITHIN(seg, off, 0xB8000UL, 0x8000UL)                                  \
                      ? dosgraph_video_b800 + (DOSGRAPH_LINEAR(seg, off) - 0xB8000UL)               \
                  : DOSGRAPH_WITHIN(seg, off, 0x400UL, 0x100UL)                                     \
                      ? dosgraph_bios_data + (DOSGRAPH_LINEAR(seg, off) - 0x400UL)                  \
                      : (unsigned char *)0))
/* The segment and offset of a far pointer: of a pointer into the memory
 * above, its own (0xA000, 0xB800 or 0x40 and the offset there). Any other
 * pointer (a program's buffer) gets a segment of its own that int86x and
 * movedata take back to it, with offset 0; such segments are few (the 256
 * latest buffers) and MK_FP of them is a null pointer. */
unsigned dosgraph_fp_seg(const volatile void far *p);
unsigned dosgraph_fp_off(const volatile void far *p);
#define FP_SEG(p) dosgraph_fp_seg(p)
#define FP_OFF(p) dosgraph_fp_off(p)

/* Words and bytes of the memory above; other segments read 0 and ignore
 * writes. */
int peek(unsigned seg, unsigned off) DOSGRAPH_LINK_NAME(dosgraph_peek);
char peekb(unsigned seg, unsigned off) DOSGRAPH_LINK_NAME(dosgraph_peekb);
void poke(unsigned seg, unsigned off, int value) DOSGRAPH_LINK_NAME(dosgraph_poke);
void pokeb(unsigned seg, unsigned off, char value) DOSGRAPH_LINK_NAME(dosgraph_pokeb);
/* Copies n bytes between far addresses (either may be a buffer's FP_SEG and
 * FP_OFF); nothing when either is outside what they reach. */
void movedata(unsigned srcseg, unsigned srcoff, unsigned dstseg, unsigned dstoff, size_t n)
    DOSGRAPH_LINK_NAME(dosgraph_movedata);

/* --- the ports --- */
/* The DAC (0x3C7 read index, 0x3C8 write index, 0x3C9 the three 6-bit
 * components in turn) is the graphics library's; 0x3DA has bit 3 set during
 * the vertical retrace (at the mode's refresh, 70 a second in mode 0x13)
 * and bit 0 during blanking, and a program waiting for the retrace sleeps
 * until it comes, at a sync point; 0x60 is the last key's scan code (| 0x80
 * once it is let go). Others read 0xFF and ignore writes. */
unsigned char inportb(int port) DOSGRAPH_LINK_NAME(dosgraph_inportb);
void outportb(int port, unsigned char value) DOSGRAPH_LINK_NAME(dosgraph_outportb);
int inport(int port) DOSGRAPH_LINK_NAME(dosgraph_inport);
void outport(int port, int value) DOSGRAPH_LINK_NAME(dosgraph_outport);
int inp(unsigned port) DOSGRAPH_LINK_NAME(dosgraph_inp);
int outp(unsigned port, int value) DOSGRAPH_LINK_NAME(dosgraph_outp);

/* Interrupts: nothing interrupts a program here, so these do nothing. */
void disable(void) DOSGRAPH_LINK_NAME(dosgraph_disable);
void enable(void) DOSGRAPH_LINK_NAME(dosgraph_enable);

/* --- the pseudo-registers: one register set for geninterrupt --- */
extern union REGS dosgraph_regs;
extern struct SREGS dosgraph_sregs;
#define _AX (dosgraph_regs.x.ax)
#define _BX (dosgraph_regs.x.bx)
#define _CX (dosgraph_regs.x.cx)
#define _DX (dosgraph_regs.x.dx)
#define _SI (dosgraph_regs.x.si)
#define _DI (dosgraph_regs.x.di)
#define _FLAGS (dosgraph_regs.x.flags)
#define _AL (dosgraph_regs.h.al)
#define _AH (dosgraph_regs.h.ah)
#define _BL (dosgraph_regs.h.bl)
#define _BH (dosgraph_regs.h.bh)
#define _CL (dosgraph_regs.h.cl)
#define _CH (dosgraph_regs.h.ch)
#define _DL (dosgraph_regs.h.dl)
#define _DH (dosgraph_regs.h.dh)
#define _ES (dosgraph_sregs.es)
#define _DS (dosgraph_sregs.ds)
/* int86x(n) on the pseudo-registers; the carry comes back in bit 0 of
 * _FLAGS, the zero flag in bit 6. */
void dosgraph_geninterrupt(int intno);
#define geninterrupt(n) dosgraph_geninterrupt(n)

/* --- interrupt vectors: the timer (0x08, and 0x1C that it calls) and the
 * keyboard (0x09) --- */
/* A handler is an ordinary function here. */
#ifndef interrupt
#define interrupt
#endif
#ifdef __cplusplus
#define DOSGRAPH_HANDLER_ARGS ...
#else
#define DOSGRAPH_HANDLER_ARGS
#endif
/* The handler installed for a vector (the platform's own at first); null
 * for a vector the platform does not run. Calling it chains to it: the
 * timer's own advances the ticks at 0x40:0x6C and calls 0x1C, the
 * keyboard's own puts the key it was called for in the queue getch reads.
 * An installed handler runs on the program's own thread at its sync points
 * (a key poll or read, a delay, a retrace wait), as often as its interrupt
 * came due: 18.2 times a second for the timer, twice a key (as it is
 * pressed and as it is let go, the scan code at port 0x60, | 0x80 for the
 * release) for the keyboard; the window reports releases as they happen,
 * the terminal and keys= right after the press. */
void (*getvect(int intno))(DOSGRAPH_HANDLER_ARGS) DOSGRAPH_LINK_NAME(dosgraph_getvect);
/* Installs a handler for 0x08, 0x09 or 0x1C (others are ignored); a null
 * one puts the platform's own back. */
void setvect(int intno, void (*handler)(DOSGRAPH_HANDLER_ARGS)) DOSGRAPH_LINK_NAME(dosgraph_setvect);

#ifdef __cplusplus
}
#endif

#pragma GCC visibility pop

#endif /* DOSGRAPH_DOS_H */
