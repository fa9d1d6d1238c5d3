// bios.h: the keyboard on the console's key queue, the equipment byte and
// the tick count of the clock.
#include "../../include/bios.h"
#include "hardware.h"

#include "adapters/builtin_adapters.h"
#include "console.h"
#include "dos.h"
#include "pc_keys.h"

namespace {

// The BIOS's word for a key: the scan code high, the character low. An
// extended key is its second code with character 0.
int key_word(int code, int second) {
    if (code == 0) return (second & 0xFF) << 8;
    return console::pc::scan_code(code) << 8 | (code & 0xFF);
}

// The next key's word, left in the queue; 0 when none waits.
int peek_key_word() {
    if (!console::keypressed()) return 0;
    const int code = console::peekkey(0);
    if (code != 0) return key_word(code, 0);
    // The two codes of an extended key come in together.
    const int second = console::peekkey(1);
    return second < 0 ? 0 : key_word(0, second);
}

// Hundredths of a second in a day, and the ticks the BIOS counted in one.
constexpr long long kHundredthsPerDay = 24LL * 60 * 60 * 100;
constexpr long long kTicksPerDay = 1573040;  // 18.2065 a second

}  // namespace

extern "C" {

int bioskey(int cmd) {
    graph::detail::queue_environment_keys();
    switch (cmd) {
    case 0: {
        const int code = console::readkey();
        return key_word(code, code == 0 ? console::readkey() : 0);
    }
    case 1: return peek_key_word();
    default: return 0;  // the shift state (2) too: no source reports it
    }
}

int biosequip(void) { return dos::equipment_byte(); }

long biostime(int cmd, long) {
    if (cmd != 0) return 0;  // setting the count would set the system's clock
    const dos::TimeOfDay t = dos::get_time();
    const long long hundredths = ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
    return static_cast<long>(hundredths * kTicksPerDay / kHundredthsPerDay);
}

}  // extern "C"

namespace classic::hw {

// int 0x16: AH 0x00/0x10 waits for a key, 0x01/0x11 looks (the zero flag
// set when none waits), 0x02/0x12 the shift state (0: no source reports it).
bool keyboard_service(REGS& r) {
    switch (r.h.ah) {
    case 0x00:
    case 0x10: r.x.ax = static_cast<unsigned short>(bioskey(0)); return true;
    case 0x01:
    case 0x11: {
        const int word = bioskey(1);
        set_zero(r, word == 0);
        if (word != 0) r.x.ax = static_cast<unsigned short>(word);
        return true;
    }
    case 0x02:
    case 0x12: r.h.al = 0; if (r.h.ah == 0x12) r.h.ah = 0; return true;
    default: return false;
    }
}

}  // namespace classic::hw
