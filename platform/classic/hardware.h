// What the files of the machine's services share (dos.h's registers,
// memory, ports and vectors): the services behind int86, the memory a far
// pointer reaches, the retrace's timing and the work done at sync points.
#pragma once

#include "../../include/dos.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace classic::hw {

// --- the services (each answers its interrupt's calls in place) ---
// Each returns false for a call it does not answer, leaving `r` as it was.
bool video_service(REGS& r, SREGS& s);
bool keyboard_service(REGS& r);
bool mouse_service(REGS& r);
bool dos_service(REGS& r, SREGS& s);
bool clock_service(REGS& r);

// The zero flag in x.flags (bit 6).
void set_zero(REGS& r, bool zero);

// Names a call or port nobody answers on standard error, when the
// environment's settings ask for it (bios=report).
void report_unknown(std::string_view what);
// "0x" and v in hexadecimal, at least `digits` of them.
std::string hex(unsigned v, int digits);

// --- memory ---
// seg:off for n bytes: into video memory, the BIOS data area or a
// program's buffer that FP_SEG named; null when not all of it lies there.
std::uint8_t* resolve(unsigned seg, unsigned off, std::size_t n);
// The program uses the text screen through the machine (a text mode set):
// 0xB800 and the BIOS data area follow it from now on.
void use_text_screen();
// The BIOS data area's fields from the platform's state (the mode, the
// columns, the equipment byte).
void refresh_bios_data();
// The BIOS mode number last set (0x03 at first).
int bios_mode();
void set_bios_mode(int mode);

// --- the work of a sync point, in this order ---
// Timer and keyboard interrupts that came due, then video memory that the
// program wrote taken in.
void run_due_interrupts();
void take_in_video_memory();
// The console's machine hook and key filter (from the start of the run).
void install_machine_hooks();
// Before a service answers: the hooks in place and the clock's thread
// started, once.
void connect();

// --- the ports ---
std::uint8_t read_port(int port);
void write_port(int port, std::uint8_t value);
// The DAC's ports changed colours since the last call (shown at the sync
// point that asks).
bool take_colour_change();

// --- the retrace of the mode shown: its refresh rate (frames a second) ---
double refresh_hz();
// The last scan code, as port 0x60 gives it.
int last_scan_code();

}  // namespace classic::hw
