// dos.h's ports: the VGA's DAC (0x3C7, 0x3C8, 0x3C9) on the graphics
// library's colour registers, its input status (0x3DA) from the clock at
// the mode's refresh rate, and the keyboard's data port (0x60). A program
// waiting for the retrace sleeps until it comes, at a sync point, instead
// of spinning. Other ports read 0xFF and ignore writes.
#include "hardware.h"

#include "console.h"
#include "state/context.h"

#include "dos.h"

#include <chrono>
#include <cmath>
#include <set>
#include <thread>
#include <utility>

namespace classic::hw {
namespace {

using Clock = std::chrono::steady_clock;

// The DAC's ports: an index for writing and one for reading, each with the
// component (red, green, blue) it comes to next.
struct DacPorts {
    int write_index = 0, write_part = 0;
    int read_index = 0, read_part = 0;
    bool reading = false;  // the last index set was the read index
    std::uint8_t pending[3] = {};
};
DacPorts g_dac;
bool g_colours_changed = false;

// The part of a frame the vertical retrace takes, and of a line the
// horizontal blanking.
constexpr double kRetraceShare = 0.06, kLineBlankShare = 0.2;
constexpr int kLines = 449;

// The retrace's clock: frames since the program first looked.
const Clock::time_point& epoch() {
    static const Clock::time_point e = Clock::now();
    return e;
}
double frames_at(Clock::time_point t) {
    return std::chrono::duration<double>(t - epoch()).count() * refresh_hz();
}
bool in_retrace(double frames) { return frames - std::floor(frames) >= 1 - kRetraceShare; }
Clock::time_point time_of(double frames) {
    return epoch() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frames / refresh_hz()));
}

// What the last read of 0x3DA said, so a loop that polls is told apart.
enum class LastStatus { None, Retrace, Display };
LastStatus g_last_status = LastStatus::None;

std::uint8_t input_status() {
    double frames = frames_at(Clock::now());
    bool retrace = in_retrace(frames);
    if (retrace && g_last_status == LastStatus::Retrace) {
        // Polling for the retrace's end: sleep until then.
        std::this_thread::sleep_until(time_of(std::floor(frames) + 1));
        frames = frames_at(Clock::now());
        retrace = in_retrace(frames);
    } else if (!retrace && g_last_status == LastStatus::Display) {
        // Polling for the next retrace: sleep until it comes, then a sync
        // point, where what the frame drew is shown.
        std::this_thread::sleep_until(time_of(std::floor(frames) + 1 - kRetraceShare + 1e-6));
        console::delay(0);
        frames = frames_at(Clock::now());
        retrace = true;
    }
    g_last_status = retrace ? LastStatus::Retrace : LastStatus::Display;
    const double line = frames * kLines;
    const bool blank = retrace || line - std::floor(line) >= 1 - kLineBlankShare;
    return static_cast<std::uint8_t>((retrace ? 0x08 : 0) | (blank ? 0x01 : 0));
}

void report_port(int port, bool write) {
    static std::set<int> told;
    if (!told.insert(port * 2 + (write ? 1 : 0)).second) return;
    report_unknown(std::string(write ? "out " : "in ") + hex(static_cast<unsigned>(port), 4));
}

// Ports a program writes that need no answer here: the interrupt
// controller's end of interrupt, the timer chip, the speaker's gate, the
// VGA's registers other than the DAC.
bool ignored_write(int port) {
    return port == 0x20 || (port >= 0x40 && port <= 0x43) || port == 0x61 || (port >= 0x3C0 && port <= 0x3C6) ||
           (port >= 0x3CE && port <= 0x3CF) || (port >= 0x3D4 && port <= 0x3D5) || port == 0x3C2;
}

}  // namespace

bool take_colour_change() { return std::exchange(g_colours_changed, false); }

std::uint8_t read_port(int port) {
    connect();
    switch (port) {
    case 0x3DA: return input_status();
    case 0x60: return static_cast<std::uint8_t>(last_scan_code());
    case 0x3C7: return g_dac.reading ? 0x03 : 0x00;
    case 0x3C8: return static_cast<std::uint8_t>(g_dac.write_index);
    case 0x3C9: {
        std::uint8_t rgb[3];
        dos::get_dac_block(g_dac.read_index, 1, rgb);
        const std::uint8_t v = rgb[g_dac.read_part];
        if (++g_dac.read_part == 3) g_dac.read_part = 0, g_dac.read_index = (g_dac.read_index + 1) & 0xFF;
        return v;
    }
    default: report_port(port, false); return 0xFF;
    }
}

void write_port(int port, std::uint8_t value) {
    connect();
    switch (port) {
    case 0x3C7:
        g_dac.read_index = value;
        g_dac.read_part = 0;
        g_dac.reading = true;
        return;
    case 0x3C8:
        g_dac.write_index = value;
        g_dac.write_part = 0;
        g_dac.reading = false;
        return;
    case 0x3C9: {
        g_dac.pending[g_dac.write_part] = value & 0x3F;
        if (++g_dac.write_part < 3) return;
        g_dac.write_part = 0;
        graph::detail::Context& ctx = graph::detail::context();
        if (ctx.open_mode.is_open()) {
            // Shown at the next sync point: a palette of 256 writes is one change.
            ctx.colours.set_dac(g_dac.write_index, g_dac.pending[0], g_dac.pending[1], g_dac.pending[2]);
            g_colours_changed = true;
        }
        g_dac.write_index = (g_dac.write_index + 1) & 0xFF;
        return;
    }
    default:
        if (!ignored_write(port)) report_port(port, true);
        return;
    }
}

}  // namespace classic::hw

extern "C" {

unsigned char inportb(int port) { return classic::hw::read_port(port & 0xFFFF); }
void outportb(int port, unsigned char value) { classic::hw::write_port(port & 0xFFFF, value); }
int inport(int port) { return inportb(port) | inportb(port + 1) << 8; }
void outport(int port, int value) {
    outportb(port, static_cast<unsigned char>(value));
    outportb(port + 1, static_cast<unsigned char>(value >> 8));
}
int inp(unsigned port) { return inportb(static_cast<int>(port)); }
int outp(unsigned port, int value) {
    outportb(static_cast<int>(port), static_cast<unsigned char>(value));
    return value & 0xFF;
}

}  // extern "C"
