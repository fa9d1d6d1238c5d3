// dos.h: the local date and time of day; the clock is read, never set.
#include <cerrno>
#include <ctime>

#include "../../include/dos.h"

#include "dos.h"

extern "C" {

void gettime(struct time* now) {
    if (!now) return;
    // Read once, so the four fields belong to the same moment.
    const dos::TimeOfDay t = dos::get_time();
    now->ti_hour = static_cast<unsigned char>(t.hours);
    now->ti_min = static_cast<unsigned char>(t.minutes);
    now->ti_sec = static_cast<unsigned char>(t.seconds);
    now->ti_hund = static_cast<unsigned char>(t.hundredths);
}

void dosgraph_getdate(struct date* today) {
    if (!today) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: March 2024 arrives as 124 and 2.
    today->da_year = local.tm_year + 1900;
    today->da_mon = static_cast<char>(local.tm_mon + 1);
    today->da_day = static_cast<char>(local.tm_mday);
}

// With no return value, errno is the only sign of the refusal; the argument is not looked at.
void settime(struct time*) { errno = EPERM; }

void setdate(struct date*) { errno = EPERM; }

}  // extern "C"
