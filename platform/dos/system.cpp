// The clock, the device test of handle 1 and the BIOS data area.
#include "dos.h"

#include <ctime>
#include <unistd.h>

namespace dos {

bool console_out() {
    // A file, a pipe, /dev/null or a failing query all mean "not the console".
    return ::isatty(1) == 1;
}

TimeOfDay get_time() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    ::localtime_r(&ts.tv_sec, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ts.tv_nsec / 10000000)};
}

std::uint8_t& equipment_byte() {
    static std::uint8_t byte = 0;
    return byte;
}

}  // namespace dos
