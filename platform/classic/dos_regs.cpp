// dos.h: int86 and its relatives, the pseudo-registers and geninterrupt.
// Each interrupt number goes to its service; a call nobody answers sets
// the carry and changes nothing else.
#include "hardware.h"

#include "../../include/conio.h"

#include "adapters/builtin_adapters.h"

#include "dos.h"

#include <cstdio>
#include <string>
#include <ctime>

union REGS dosgraph_regs;
struct SREGS dosgraph_sregs;

namespace classic::hw {
namespace {

constexpr unsigned short kCarry = 0x0001, kZero = 0x0040;

// The services by interrupt number; false for a call none answers.
bool answer(int intno, REGS& r, SREGS& s) {
    connect();
    switch (intno) {
    case 0x10: return video_service(r, s);
    case 0x16: return keyboard_service(r);
    case 0x33: return mouse_service(r);
    case 0x21: return dos_service(r, s);
    case 0x1A: return clock_service(r);
    default: return false;
    }
}

}  // namespace

std::string hex(unsigned v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, v & 0xFFFF);
    return buf;
}

void report_unknown(std::string_view what) {
    if (!graph::detail::environment_reports_calls()) return;
    dos::flush(1);
    dos::writeln(2, "dosgraph: not answered: " + std::string(what));
    dos::flush(2);
}

}  // namespace classic::hw

extern "C" {

int int86x(int intno, union REGS* in, union REGS* out, struct SREGS* segs) {
    if (!in || !out) return 0;
    REGS r = *in;
    SREGS s{};
    if (segs) s = *segs;
    const unsigned short flags = r.x.flags;
    r.x.cflag = 0;
    if (classic::hw::answer(intno, r, s)) {
        *out = r;
        if (segs) *segs = s;
    } else {
        classic::hw::report_unknown("int " + classic::hw::hex(static_cast<unsigned>(intno), 2) + " AX=" +
                                    classic::hw::hex(in->x.ax, 4));
        *out = *in;
        out->x.cflag = 1;
        out->x.flags = static_cast<unsigned short>(flags | classic::hw::kCarry);
    }
    return out->x.ax;
}

int int86(int intno, union REGS* in, union REGS* out) { return int86x(intno, in, out, nullptr); }

int intdos(union REGS* in, union REGS* out) { return int86x(0x21, in, out, nullptr); }

void segread(struct SREGS* segs) {
    if (segs) *segs = SREGS{};
}

void dosgraph_geninterrupt(int intno) {
    REGS& r = dosgraph_regs;
    r.x.flags = static_cast<unsigned short>(r.x.flags & ~(classic::hw::kCarry | classic::hw::kZero));
    int86x(intno, &r, &r, &dosgraph_sregs);
    if (r.x.cflag) r.x.flags |= classic::hw::kCarry;
}

void disable(void) {}
void enable(void) {}

}  // extern "C"

namespace classic::hw {

// The zero flag of a call that reports one (a key waits: clear).
void set_zero(REGS& r, bool zero) {
    r.x.flags = static_cast<unsigned short>(zero ? r.x.flags | kZero : r.x.flags & ~kZero);
}

// int 0x1A, AH 0x00: CX:DX the ticks since midnight, AL 0 (the day has
// not turned since the last call, as far as a program can tell here).
bool clock_service(REGS& r) {
    if (r.h.ah != 0x00) return false;
    run_due_interrupts();
    const std::uint8_t* t = dosgraph_bios_data + 0x6C;
    r.x.dx = static_cast<unsigned short>(t[0] | t[1] << 8);
    r.x.cx = static_cast<unsigned short>(t[2] | t[3] << 8);
    r.h.al = 0;
    return true;
}

// DOS: keys in (the queue getch reads), a character or a $-ended text out,
// the date, the time, the version, the end of the program.
bool dos_service(REGS& r, SREGS& s) {
    switch (r.h.ah) {
    case 0x01: r.h.al = static_cast<unsigned char>(getche()); return true;  // a key, echoed
    case 0x06:  // DL 0xFF: a key if one waits (the zero flag set when none); else DL out
        if (r.h.dl != 0xFF) {
            putch(r.h.dl);
            r.h.al = r.h.dl;
            return true;
        }
        set_zero(r, !kbhit());
        r.h.al = (r.x.flags & kZero) ? 0 : static_cast<unsigned char>(getch());
        return true;
    case 0x07:
    case 0x08: r.h.al = static_cast<unsigned char>(getch()); return true;  // a key, not echoed
    case 0x0B: r.h.al = kbhit() ? 0xFF : 0x00; return true;                 // does a key wait?
    case 0x02: {
        const char c = static_cast<char>(r.h.dl);
        dos::write(1, std::string_view(&c, 1));
        r.h.al = r.h.dl;
        return true;
    }
    case 0x09: {
        std::string text;
        for (unsigned off = r.x.dx;; ++off) {
            const std::uint8_t* p = resolve(s.ds, off, 1);
            if (!p || *p == '$' || text.size() > 0xFFFF) break;
            text.push_back(static_cast<char>(*p));
        }
        dos::write(1, text);
        r.h.al = '$';
        return true;
    }
    case 0x2A: {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        r.x.cx = static_cast<unsigned short>(t.tm_year + 1900);
        r.h.dh = static_cast<unsigned char>(t.tm_mon + 1);
        r.h.dl = static_cast<unsigned char>(t.tm_mday);
        r.h.al = static_cast<unsigned char>(t.tm_wday);
        return true;
    }
    case 0x2C: {
        const dos::TimeOfDay t = dos::get_time();
        r.h.ch = static_cast<unsigned char>(t.hours);
        r.h.cl = static_cast<unsigned char>(t.minutes);
        r.h.dh = static_cast<unsigned char>(t.seconds);
        r.h.dl = static_cast<unsigned char>(t.hundredths);
        return true;
    }
    case 0x30:  // version 5.0
        r.h.al = 5;
        r.h.ah = 0;
        r.x.bx = 0;
        r.x.cx = 0;
        return true;
    case 0x4C: dos::halt(r.h.al);
    default: return false;
    }
}

}  // namespace classic::hw
