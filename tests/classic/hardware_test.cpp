// dos.h's machine: the BIOS calls with their classic answers, video memory
// and the BIOS data area behind far pointers, the VGA's ports, the
// pseudo-registers and the interrupt vectors, on the memory device.
#include "fixture.h"

#include "conio.h"
#include "console.h"
#include "dos.h"
#include "state/context.h"
#include "text_console.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

extern "C" {
// hardware_c.c: pointers initialised at file scope, as plain C writes them.
extern unsigned char far* c_vga;
extern unsigned char far* c_vga_row;
extern unsigned char far* c_text;
extern unsigned long far* c_ticks;
extern char far* c_nowhere;
}

namespace {

using classictest::Classic;

union REGS call(int intno, unsigned ax, unsigned bx = 0, unsigned cx = 0, unsigned dx = 0) {
    union REGS r;
    std::memset(&r, 0, sizeof r);
    r.x.ax = static_cast<unsigned short>(ax);
    r.x.bx = static_cast<unsigned short>(bx);
    r.x.cx = static_cast<unsigned short>(cx);
    r.x.dx = static_cast<unsigned short>(dx);
    int86(intno, &r, &r);
    return r;
}

std::array<std::uint8_t, 3> dac(int i) {
    std::array<std::uint8_t, 3> c{};
    const union REGS r = call(0x10, 0x1015, static_cast<unsigned>(i));
    c = {r.h.dh, r.h.ch, r.h.cl};
    return c;
}

class Machine : public Classic {
protected:
    void TearDown() override {
        setvect(0x08, nullptr);
        setvect(0x09, nullptr);
        setvect(0x1C, nullptr);
        call(0x10, 0x0003);
        Classic::TearDown();
    }
};

// One call after another, each with the registers it must answer with
// (-1: not looked at). Later rows see what earlier ones did.
TEST_F(Machine, BiosCallsAnswerAsTheClassicBiosDid) {
    struct Row {
        const char* what;
        int intno;
        unsigned ax, bx, cx, dx;
        int out_ax, out_bx, out_cx, out_dx, cflag;
    };
    const Row rows[] = {
        {"set mode 0x13", 0x10, 0x0013, 0, 0, 0, 0x0013, -1, -1, -1, 0},
        {"get mode: 40 columns", 0x10, 0x0F00, 0, 0, 0, 0x2813, 0x0000, -1, -1, 0},
        {"display combination: VGA", 0x10, 0x1A00, 0, 0, 0, 0x1A1A, 0x0008, -1, -1, 0},
        {"EGA information", 0x10, 0x1200, 0x0010, 0, 0, -1, 0x0003, 0x0009, -1, 0},
        {"write pixel 7 at (10, 20)", 0x10, 0x0C07, 0, 10, 20, -1, -1, -1, -1, 0},
        {"read it back", 0x10, 0x0D00, 0, 10, 20, 0x0D07, -1, -1, -1, 0},
        {"read a pixel off the screen", 0x10, 0x0D00, 0, 400, 20, 0x0D00, -1, -1, -1, 0},
        {"set DAC register 200", 0x10, 0x1010, 200, 0x2A15, 0x3F00, -1, -1, -1, -1, 0},
        {"read DAC register 200", 0x10, 0x1015, 200, 0, 0, -1, 200, 0x2A15, 0x3F00, 0},
        {"mouse reset: three buttons", 0x33, 0x0000, 0, 0, 0, 0xFFFF, 3, -1, -1, 0},
        {"mouse in the middle, 640 wide", 0x33, 0x0003, 0, 0, 0, -1, 0, 320, 100, 0},
        {"mouse set to (101, 50)", 0x33, 0x0004, 0, 101, 50, -1, -1, -1, -1, 0},
        {"mouse at (100, 50): even in 320-wide modes", 0x33, 0x0003, 0, 0, 0, -1, 0, 100, 50, 0},
        {"mouse limits across", 0x33, 0x0007, 0, 300, 200, -1, -1, -1, -1, 0},
        {"the position keeps to them", 0x33, 0x0003, 0, 0, 0, -1, 0, 200, 50, 0},
        {"no presses yet", 0x33, 0x0005, 0, 0, 0, 0, 0, -1, -1, 0},
        {"no key waits: zero flag", 0x16, 0x0100, 0, 0, 0, 0x0100, -1, -1, -1, 0},
        {"shift state", 0x16, 0x0200, 0, 0, 0, 0x0200, -1, -1, -1, 0},
        {"DOS version 5", 0x21, 0x3000, 0, 0, 0, 0x0005, -1, -1, -1, 0},
        {"unknown clock call", 0x1A, 0x0700, 0, 0, 0, 0x0700, -1, -1, -1, 1},
        {"unknown video call", 0x10, 0x7712, 0x1234, 0x5678, 0x9ABC, 0x7712, 0x1234, 0x5678, 0x9ABC, 1},
        {"unknown interrupt", 0x99, 0x0102, 3, 4, 5, 0x0102, 3, 4, 5, 1},
        {"mouse software reset", 0x33, 0x0021, 0, 0, 0, 0xFFFF, 3, -1, -1, 0},
        {"unknown mouse call", 0x33, 0x0042, 1, 2, 3, 0x0042, 1, 2, 3, 1},
        {"set mode 0x12", 0x10, 0x0012, 0, 0, 0, -1, -1, -1, -1, 0},
        {"get mode: 80 columns", 0x10, 0x0F00, 0, 0, 0, 0x5012, -1, -1, -1, 0},
        {"mode 0x03: text again", 0x10, 0x0003, 0, 0, 0, -1, -1, -1, -1, 0},
        {"get mode", 0x10, 0x0F00, 0, 0, 0, 0x5003, -1, -1, -1, 0},
    };
    for (const Row& row : rows) {
        const union REGS r = call(row.intno, row.ax, row.bx, row.cx, row.dx);
        if (row.out_ax >= 0) {
            EXPECT_EQ(row.out_ax, r.x.ax) << row.what;
        }
        if (row.out_bx >= 0) {
            EXPECT_EQ(row.out_bx, r.x.bx) << row.what;
        }
        if (row.out_cx >= 0) {
            EXPECT_EQ(row.out_cx, r.x.cx) << row.what;
        }
        if (row.out_dx >= 0) {
            EXPECT_EQ(row.out_dx, r.x.dx) << row.what;
        }
        EXPECT_EQ(row.cflag, r.x.cflag) << row.what;
        if (row.intno == 0x16 && row.ax == 0x0100) {
            EXPECT_TRUE(r.x.flags & 0x40) << row.what;
        }
    }
    EXPECT_FALSE(ctx().open_mode.is_open());
}

TEST_F(Machine, KeysComeFromTheQueueGetchReads) {
    console::feed_keys(std::string("a\0H", 3));
    union REGS r = call(0x16, 0x0100);
    EXPECT_FALSE(r.x.flags & 0x40);
    EXPECT_EQ(0x1E61, r.x.ax);  // still waiting
    EXPECT_EQ(0x1E61, call(0x16, 0x0000).x.ax);
    EXPECT_EQ(0x4800, call(0x16, 0x1000).x.ax);  // Up: no character
    // DOS's calls read the same queue.
    console::feed_keys(std::string("q\0Pz", 4));
    EXPECT_EQ(0xFF, call(0x21, 0x0B00).h.al);
    EXPECT_EQ('q', call(0x21, 0x0800).h.al);
    EXPECT_EQ(0, call(0x21, 0x0700).h.al);  // Down: 0, then its code
    EXPECT_EQ(0x50, call(0x21, 0x0700).h.al);
    r = call(0x21, 0x0600, 0, 0, 0x00FF);
    EXPECT_FALSE(r.x.flags & 0x40);
    EXPECT_EQ('z', r.h.al);
    EXPECT_EQ(0x00, call(0x21, 0x0B00).h.al);
    EXPECT_TRUE(call(0x21, 0x0600, 0, 0, 0x00FF).x.flags & 0x40);
}

TEST_F(Machine, MouseButtonsAndTheirCounts) {
    namespace m = graph::detail::mouse;
    call(0x10, 0x0012);  // 640 wide: the driver's coordinates are the mode's
    call(0x33, 0x0000);
    graph::detail::MouseState& mouse = ctx().mouse;
    mouse.report(m::kMove, 30, 40);
    mouse.report(m::kLeftDown, 30, 40);
    mouse.report(m::kLeftUp, 31, 41);
    mouse.report(m::kLeftDown, 32, 42);
    mouse.report(m::kRightDown, 33, 43);
    union REGS r = call(0x33, 0x0003);
    EXPECT_EQ(3, r.x.bx);  // left and right held
    EXPECT_EQ(30, r.x.cx);
    EXPECT_EQ(40, r.x.dx);
    r = call(0x33, 0x0005, 0);  // left presses: two, the latest at (32, 42)
    EXPECT_EQ(3, r.x.ax);
    EXPECT_EQ(2, r.x.bx);
    EXPECT_EQ(32, r.x.cx);
    EXPECT_EQ(42, r.x.dx);
    EXPECT_EQ(0, call(0x33, 0x0005, 0).x.bx);  // taken
    r = call(0x33, 0x0006, 0);                 // left releases: one
    EXPECT_EQ(1, r.x.bx);
    EXPECT_EQ(31, r.x.cx);
    EXPECT_EQ(1, call(0x33, 0x0005, 1).x.bx);  // right
    EXPECT_EQ(0, call(0x33, 0x0005, 7).x.bx);  // no such button
}

TEST_F(Machine, Mode13IsVideoMemoryWithTheVgaColours) {
    call(0x10, 0x0013);
    ASSERT_TRUE(ctx().open_mode.is_open());
    EXPECT_EQ(319, getmaxx());
    EXPECT_EQ(255, getmaxcolor());
    unsigned char* vga = static_cast<unsigned char*>(MK_FP(0xA000, 0));
    ASSERT_EQ(dosgraph_video_a000, vga);
    EXPECT_EQ(ctx().pages.pixels(0), vga);
    vga[5 * 320 + 3] = 77;
    EXPECT_EQ(77, getpixel(3, 5));
    putpixel(319, 199, 9);
    EXPECT_EQ(9, vga[63999]);
    // Segment arithmetic: row 20 is 20 * 20 paragraphs on.
    EXPECT_EQ(vga + 20 * 320 + 6, static_cast<unsigned char*>(MK_FP(0xA000 + 20 * 20, 6)));
    // The default DAC: the 16 colours, greys, hue ramps, black.
    using C = std::array<std::uint8_t, 3>;
    const std::pair<int, C> colours[] = {
        {0, {0, 0, 0}},      {1, {0, 0, 42}},    {6, {42, 21, 0}},  {15, {63, 63, 63}}, {16, {0, 0, 0}},
        {23, {24, 24, 24}},  {31, {63, 63, 63}}, {32, {0, 0, 63}},  {36, {63, 0, 63}},  {40, {63, 0, 0}},
        {44, {63, 63, 0}},   {48, {0, 63, 0}},   {52, {0, 63, 63}}, {55, {0, 16, 63}},  {56, {31, 31, 63}},
        {104, {0, 0, 28}},   {176, {0, 0, 16}},  {247, {11, 12, 16}}, {248, {0, 0, 0}}, {255, {0, 0, 0}},
    };
    for (const auto& [i, c] : colours) EXPECT_EQ(c, dac(i)) << i;
    // Teletype in graphics: the character in colour BL at the cursor, which moves on.
    call(0x10, 0x0200, 0, 0, 0x0102);  // row 1, column 2
    call(0x10, 0x0E41, 0x000E);        // 'A' in yellow
    int yellow = 0;
    for (int y = 8; y < 16; ++y)
        for (int x = 16; x < 24; ++x) yellow += vga[y * 320 + x] == 14;
    EXPECT_GT(yellow, 10);
    EXPECT_EQ(0x0103, call(0x10, 0x0300).x.dx);
    // The BIOS data area.
    EXPECT_EQ(0x13, peekb(0x40, 0x49));
    EXPECT_EQ(40, peek(0x40, 0x4A));
    // Bit 7 keeps video memory through a mode set; without it the page is cleared.
    call(0x10, 0x0093);
    EXPECT_EQ(77, vga[5 * 320 + 3]);
    call(0x10, 0x0013);
    EXPECT_EQ(0, vga[5 * 320 + 3]);
}

TEST_F(Machine, WritesToVideoMemoryReachTheDeviceAtSyncPoints) {
    call(0x10, 0x0013);
    const auto count = [&] { return graph::detail::changes_now(ctx().frame(ctx().pages.visual())); };
    const std::uint64_t before = count();
    dosgraph_video_a000[100] = 3;
    console::delay(0);
    EXPECT_GT(count(), before);
    const std::uint64_t after = count();
    console::delay(0);  // nothing new written
    EXPECT_EQ(after, count());
}

TEST_F(Machine, FarPointers) {
    EXPECT_EQ(nullptr, MK_FP(0x1234, 0));
    EXPECT_EQ(nullptr, MK_FP(0xA000 - 1, 0x0F));  // just below
    EXPECT_EQ(dosgraph_video_a000 + 0xFFFF, MK_FP(0xA000, 0xFFFF));
    EXPECT_EQ(nullptr, MK_FP(0xB000, 0));
    EXPECT_EQ(dosgraph_video_b800 + 0x7FFF, MK_FP(0xB800, 0x7FFF));
    EXPECT_EQ(nullptr, MK_FP(0xB800, 0x8000));
    EXPECT_EQ(dosgraph_bios_data + 0x6C, MK_FP(0x40, 0x6C));
    EXPECT_EQ(dosgraph_bios_data + 0x6C, MK_FP(0, 0x46C));
    EXPECT_EQ(nullptr, MK_FP(0x50, 0));
    // File-scope initialisers in C.
    EXPECT_EQ(dosgraph_video_a000, c_vga);
    EXPECT_EQ(dosgraph_video_a000 + 3 * 320 + 7, c_vga_row);
    EXPECT_EQ(dosgraph_video_b800 + 160, c_text);
    EXPECT_EQ(static_cast<void*>(dosgraph_bios_data + 0x6C), static_cast<void*>(c_ticks));
    EXPECT_EQ(nullptr, c_nowhere);
    // Segment and offset, of video memory and of a buffer of the program's.
    EXPECT_EQ(0xA000u, FP_SEG(dosgraph_video_a000 + 5));
    EXPECT_EQ(5u, FP_OFF(dosgraph_video_a000 + 5));
    EXPECT_EQ(0xB800u, FP_SEG(dosgraph_video_b800));
    unsigned char buffer[16] = {1, 2, 3, 4};
    const unsigned seg = FP_SEG(buffer), off = FP_OFF(buffer);
    EXPECT_EQ(seg, FP_SEG(buffer));
    EXPECT_EQ(nullptr, MK_FP(seg, off));
    movedata(seg, off, 0xA000, 10, 4);
    EXPECT_EQ(0, std::memcmp(dosgraph_video_a000 + 10, buffer, 4));
    movedata(0xA000, 11, seg, off + 8, 2);
    EXPECT_EQ(2, buffer[8]);
    EXPECT_EQ(3, buffer[9]);
    // Words are little-endian; other segments read 0 and keep nothing.
    poke(0xA000, 0, 0x1234);
    EXPECT_EQ(0x34, dosgraph_video_a000[0]);
    EXPECT_EQ(0x1234, peek(0xA000, 0));
    poke(0x5000, 0, 7);
    EXPECT_EQ(0, peek(0x5000, 0));
}

TEST_F(Machine, BlocksOfRegistersFromAndIntoTheProgramsBuffers) {
    call(0x10, 0x0013);
    unsigned char colours[3 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 0x7F};
    union REGS r;
    struct SREGS s;
    segread(&s);
    r.x.ax = 0x1012;
    r.x.bx = 100;
    r.x.cx = 3;
    s.es = static_cast<unsigned short>(FP_SEG(colours));
    r.x.dx = static_cast<unsigned short>(FP_OFF(colours));
    int86x(0x10, &r, &r, &s);
    EXPECT_EQ(0, r.x.cflag);
    EXPECT_EQ((std::array<std::uint8_t, 3>{7, 8, 0x3F}), dac(102));  // 6 bits kept
    unsigned char back[6] = {};
    r.x.ax = 0x1017;
    r.x.bx = 101;
    r.x.cx = 2;
    s.es = static_cast<unsigned short>(FP_SEG(back));
    r.x.dx = static_cast<unsigned short>(FP_OFF(back));
    int86x(0x10, &r, &r, &s);
    EXPECT_EQ(0, std::memcmp(back, "\x04\x05\x06\x07\x08\x3F", 6));
    // The palette registers (6 bits) and the border: register 1 shows DAC register 40.
    unsigned char registers[17] = {0, 40, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    r.x.ax = 0x1002;
    s.es = static_cast<unsigned short>(FP_SEG(registers));
    r.x.dx = static_cast<unsigned short>(FP_OFF(registers));
    int86x(0x10, &r, &r, &s);
    EXPECT_EQ(40, ctx().colours.dac_register(1));
    // A buffer beyond the registers: only those there are read.
    r.x.ax = 0x1017;
    r.x.bx = 255;
    r.x.cx = 5;
    s.es = static_cast<unsigned short>(FP_SEG(back));
    r.x.dx = static_cast<unsigned short>(FP_OFF(back));
    int86x(0x10, &r, &r, &s);
    EXPECT_EQ(0, back[0] | back[1] | back[2]);  // register 255: black
    EXPECT_EQ(7, back[3]);                      // and nothing written past it
}

TEST_F(Machine, TheDacThroughItsPorts) {
    call(0x10, 0x0013);
    outportb(0x3C8, 40);
    for (int v : {1, 2, 3, 4, 5, 6}) outportb(0x3C9, static_cast<unsigned char>(v | 0x40));
    EXPECT_EQ((std::array<std::uint8_t, 3>{1, 2, 3}), dac(40));
    EXPECT_EQ((std::array<std::uint8_t, 3>{4, 5, 6}), dac(41));
    outportb(0x3C7, 41);
    EXPECT_EQ(4, inportb(0x3C9));
    EXPECT_EQ(5, inportb(0x3C9));
    EXPECT_EQ(6, inportb(0x3C9));
    EXPECT_EQ(63, inportb(0x3C9));  // register 42 of the default ramps: (63, 0, 31)
    // A word to 0x3C8 sets the index and the first component.
    outport(0x3C8, 0x2007);
    outportb(0x3C9, 0);
    outportb(0x3C9, 0);
    EXPECT_EQ((std::array<std::uint8_t, 3>{0x20, 0, 0}), dac(7));
    // The RGB table the devices show follows at the next sync point.
    console::delay(0);
    EXPECT_EQ((graph::detail::Rgb{4, 8, 12}), ctx().colours.rgb()[40]);
    EXPECT_EQ(0xFF, inportb(0x1234));
    outportb(0x20, 0x20);  // the end of an interrupt: harmless
}

TEST_F(Machine, WaitingForTheRetraceSleepsInsteadOfSpinning) {
    call(0x10, 0x0013);
    int reads = 0;
    unsigned char status = 0;
    for (int frame = 0; frame < 3; ++frame) {
        while (inportb(0x3DA) & 8) ++reads;
        do {
            status = inportb(0x3DA);
            ++reads;
        } while (!(status & 8));
    }
    EXPECT_LE(reads, 12);
    EXPECT_EQ(0x09, status & 0x09);  // the retrace is blanking too
}

TEST_F(Machine, PseudoRegistersOverlapAndGenerateInterrupts) {
    _AX = 0x1234;
    EXPECT_EQ(0x12, _AH);
    EXPECT_EQ(0x34, _AL);
    _BX = 0;
    _BL = 0x10;
    _AH = 0x12;
    geninterrupt(0x10);
    EXPECT_EQ(3, _BL);
    EXPECT_EQ(0, _FLAGS & 1);
    _AX = 0x7700;
    geninterrupt(0x10);
    EXPECT_EQ(1, _FLAGS & 1);  // the carry
    EXPECT_EQ(0x7700, _AX);
    _AH = 0x01;
    geninterrupt(0x16);
    EXPECT_EQ(0x40, _FLAGS & 0x40);  // no key: the zero flag
}

TEST_F(Machine, TextMemoryIsTheConsolesScreen) {
    call(0x10, 0x0003);
    unsigned char far* text = static_cast<unsigned char far*>(MK_FP(0xB800, 0));
    text[2 * (80 * 2 + 5)] = 'Q';
    text[2 * (80 * 2 + 5) + 1] = 0x1E;
    console::delay(0);
    const console::text::Screen& screen = console::text::the_console().screen();
    EXPECT_EQ('Q', screen.at(5, 2).ch);
    EXPECT_EQ(0x1E, screen.at(5, 2).attr);
    gotoxy(1, 4);
    cputs("hi");
    console::delay(0);
    EXPECT_EQ('h', text[2 * 80 * 3]);
    EXPECT_EQ('i', text[2 * 80 * 3 + 2]);
    // Character and attribute at the cursor through the BIOS.
    call(0x10, 0x0200, 0, 0, 0x0409);  // row 4, column 9
    call(0x10, 0x0958, 0x0021, 3);     // three 'X' in attribute 0x21
    EXPECT_EQ('X', screen.at(11, 4).ch);
    EXPECT_EQ(0x21, screen.at(9, 4).attr);
    EXPECT_EQ(0x0409, call(0x10, 0x0300).x.dx);  // the cursor stayed
    // Scrolling a rectangle up one line, and clearing one.
    call(0x10, 0x0601, 0x4E00, 0x0305, 0x040C);  // rows 3..4, columns 5..12, in 0x4E
    EXPECT_EQ('X', screen.at(11, 3).ch);
    EXPECT_EQ(' ', screen.at(11, 4).ch);
    EXPECT_EQ(0x4E, screen.at(11, 4).attr);
    EXPECT_EQ('Q', screen.at(5, 2).ch);  // above the rectangle
    call(0x10, 0x0600, 0x1700, 0x0000, 0x184F);  // the whole screen
    EXPECT_EQ(' ', screen.at(11, 3).ch);
    EXPECT_EQ(0x17, screen.at(79, 24).attr);
}

int g_user_ticks = 0;
void count_tick(...) { ++g_user_ticks; }
std::vector<int> g_scans;
void (*g_old_keyboard)(...) = nullptr;
void keep_scan(...) { g_scans.push_back(inportb(0x60)); }
void keep_and_chain(...) {
    g_scans.push_back(inportb(0x60));
    g_old_keyboard();
}

TEST_F(Machine, TimerHandlersRunAtSyncPointsAsOftenAsDue) {
    g_user_ticks = 0;
    setvect(0x1C, count_tick);
    EXPECT_EQ(&count_tick, getvect(0x1C));
    const unsigned start = *static_cast<unsigned int*>(MK_FP(0x40, 0x6C));
    console::delay(400);  // about 7 ticks
    EXPECT_GE(g_user_ticks, 4);
    EXPECT_LE(g_user_ticks, 10);
    const unsigned now = *static_cast<unsigned int*>(MK_FP(0x40, 0x6C));
    EXPECT_EQ(static_cast<unsigned>(g_user_ticks), now - start);  // the platform's 0x08 counts and calls 0x1C
    // A 0x08 of the program's own that does not chain stops the count.
    setvect(0x08, count_tick);
    const int held = peek(0x40, 0x6C);
    console::delay(150);
    EXPECT_EQ(held, peek(0x40, 0x6C));
    // The clock's BIOS call reads the same count.
    const union REGS r = call(0x1A, 0x0000);
    EXPECT_EQ(static_cast<unsigned>(held) & 0xFFFF, r.x.dx);
    EXPECT_EQ(*static_cast<unsigned*>(MK_FP(0x40, 0x6C)) >> 16, r.x.cx);
    EXPECT_EQ(nullptr, getvect(0x21));
}

TEST_F(Machine, KeyboardHandlersSeeMakeAndBreakCodes) {
    setvect(0x09, keep_scan);
    g_scans.clear();
    console::push_key('a');
    console::delay(0);
    EXPECT_EQ((std::vector<int>{0x1E, 0x9E}), g_scans);
    EXPECT_EQ(-1, console::peekkey(0));  // the handler did not chain: getch never sees it
    g_old_keyboard = getvect(0x09);
    setvect(0x09, nullptr);
    g_old_keyboard = getvect(0x09);
    setvect(0x09, keep_and_chain);
    g_scans.clear();
    console::push_extended_key(0x48);
    console::delay(0);
    EXPECT_EQ((std::vector<int>{0x48, 0xC8}), g_scans);
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(0, getch());
    EXPECT_EQ(0x48, getch());
}

// The make code each key gives at port 0x60, as the handler sees it.
TEST_F(Machine, EveryKeyGivesItsScanCode) {
    struct Row {
        int first, second;  // second -1: a plain code
        int scan;
    };
    const Row rows[] = {
        {'a', -1, 0x1E}, {'A', -1, 0x1E}, {'1', -1, 0x02}, {'!', -1, 0x02}, {13, -1, 0x1C},
        {27, -1, 0x01},  {' ', -1, 0x39}, {1, -1, 0x1E},  // Ctrl-A
        {0, 59, 0x3B},   // F1
        {0, 84, 0x3B},   // Shift-F1
        {0, 133, 0x57},  // F11
        {0, 140, 0x58},  // Alt-F12
        {0, 72, 0x48},   // Up
        {0, 141, 0x48},  // Ctrl-Up
        {0, 30, 0x1E},   // Alt-A
        {0, 120, 0x02},  // Alt-1
        {0, 15, 0x0F},   // Shift-Tab
    };
    setvect(0x09, keep_scan);
    for (const Row& row : rows) {
        g_scans.clear();
        if (row.second < 0) console::push_key(row.first);
        else console::push_extended_key(row.second);
        console::delay(0);
        EXPECT_EQ((std::vector<int>{row.scan, row.scan | 0x80}), g_scans) << row.first << " " << row.second;
    }
}

// A source that reports releases (the window): the make code as the key
// goes down, the break code when it is let go. Last in this file: the
// process goes on knowing that releases are reported.
TEST_F(Machine, ReleasesReportedGiveTheBreakCodeWhenTheKeyIsLetGo) {
    setvect(0x09, keep_scan);
    g_scans.clear();
    console::push_key('a');
    console::key_released(0x1E);  // the first release: from now on they come so
    console::delay(0);
    EXPECT_EQ((std::vector<int>{0x1E, 0x9E}), g_scans);
    g_scans.clear();
    console::push_key('s');
    console::delay(0);
    EXPECT_EQ((std::vector<int>{0x1F}), g_scans);  // held
    console::delay(0);
    EXPECT_EQ((std::vector<int>{0x1F}), g_scans);
    console::key_released(0x1F);
    console::delay(0);
    EXPECT_EQ((std::vector<int>{0x1F, 0x9F}), g_scans);
    // With the platform's own handler the port follows the same way.
    setvect(0x09, nullptr);
    console::push_key('d');
    console::delay(0);
    EXPECT_EQ(0x20, inportb(0x60));
    console::key_released(0x20);
    EXPECT_EQ(0xA0, inportb(0x60));
    EXPECT_EQ('d', getch());
}

}  // namespace
