// dos.h: the pause and the speaker.
#include "../../include/dos.h"

#include "conio_internal.h"
#include "console.h"
#include "terminal_modes.h"

#include <algorithm>
#include <chrono>

void delay(unsigned milliseconds) {
    classic::conio::sync();  // what the program wrote shows during the pause
    if (!classic::conio::polling()) {
        console::delay(milliseconds);
        return;
    }
    // A loop of kbhit and delay spends its time here: keys typed now wait
    // in the queue as typed, not echoed and edited by the line mode.
    using Clock = std::chrono::steady_clock;
    constexpr auto kStep = std::chrono::milliseconds(10);
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        console::gather_keys();
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) break;
        console::delay(static_cast<unsigned>(
            std::chrono::ceil<std::chrono::milliseconds>(std::min<Clock::duration>(left, kStep)).count()));
    }
    console::end_key_poll();
}

void sound(unsigned frequency) { console::sound(frequency); }
void nosound(void) { console::nosound(); }
