// The compiler's library of classic programs: numbers as text, case-blind
// texts, memory blocks, random numbers, the heap, the BIOS keyboard on the
// console's queue, and the clock that is read but never set.
#include <gtest/gtest.h>

#include "../../platform/dos/dos.h"
#include "console.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

#include "alloc.h"
#include "bios.h"
#include "conio.h"
#include "dos.h"
#include "mem.h"

namespace {

template <typename Value>
struct NumberCase {
    Value value;
    int radix;
    const char* text;
};

template <typename Value, typename Convert>
void expect_texts(const NumberCase<Value>* begin, const NumberCase<Value>* end, Convert convert) {
    for (const NumberCase<Value>* c = begin; c != end; ++c) {
        char buffer[80];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(buffer, convert(c->value, buffer, c->radix));
        EXPECT_STREQ(c->text, buffer) << c->value << " in radix " << c->radix;
    }
}

TEST(CompilerLib, NumbersAsText) {
    const NumberCase<int> ints[] = {
        {0, 10, "0"},        {-12, 10, "-12"},   {255, 16, "ff"},    {5, 2, "101"},
        {35, 36, "z"},       {-1, 16, "ffffffff"},  // a sign in radix 10 only
        {-8, 8, "37777777770"}, {INT_MIN, 10, "-2147483648"}, {INT_MAX, 10, "2147483647"},
        {7, 1, ""},          {7, 37, ""},        {7, -10, ""},
    };
    expect_texts(std::begin(ints), std::end(ints), itoa);
    const NumberCase<long> longs[] = {
        {LONG_MIN, 10, "-9223372036854775808"}, {-1, 16, "ffffffffffffffff"}, {-255, 10, "-255"},
        {-8, 8, "1777777777777777777770"},      {1295, 36, "zz"},               {1, 0, ""},
    };
    expect_texts(std::begin(longs), std::end(longs), ltoa);
    const NumberCase<unsigned long> unsigneds[] = {
        {ULONG_MAX, 36, "3w5e11264sgsf"}, {ULONG_MAX, 2, "1111111111111111111111111111111111111111111111111111111111111111"}, {0, 2, "0"},
        {4096, 16, "1000"}, {9, 40, ""},
    };
    expect_texts(std::begin(unsigneds), std::end(unsigneds), ultoa);
    EXPECT_EQ(nullptr, itoa(1, nullptr, 10));
}

TEST(CompilerLib, CaseBlindTexts) {
    char text[] = "Hello, World 123 \xe9z";
    EXPECT_EQ(text, strupr(text));
    EXPECT_STREQ("HELLO, WORLD 123 \xe9Z", text);
    EXPECT_EQ(text, strlwr(text));
    EXPECT_STREQ("hello, world 123 \xe9z", text);  // ASCII letters only, whatever the locale
    EXPECT_EQ(nullptr, strupr(nullptr));

    struct Case {
        const char *a, *b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "ABC", 0}, {"abc", "abD", -1}, {"ABD", "abc", 1}, {"ab", "ABC", -1},
        {"abc", "ab", 1},  {"", "", 0},        {nullptr, "", 0},  {"a", nullptr, 1},
        {"\xe9", "\xc9", 1},  // bytes past ASCII compare as they are
    };
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sign, sign(stricmp(c.a, c.b))) << c.a << " | " << c.b;
        EXPECT_EQ(c.sign, sign(strcmpi(c.a, c.b))) << c.a << " | " << c.b;
    }
    EXPECT_EQ(0, strnicmp("HELLOx", "helloY", 5));
    EXPECT_GT(0, strnicmp("HELLOx", "helloY", 6));
    EXPECT_EQ(0, strnicmp("ab", "AB", 100));
    EXPECT_EQ(0, strnicmp("ab", "xy", 0));
}

TEST(CompilerLib, MemoryBlocksTakeTheClassicArgumentOrder) {
    struct Case {
        int from, to;
        unsigned n;
        const char* after;
    };
    const Case cases[] = {
        {0, 2, 4, "ababcdgh"},  // overlapping, forwards
        {2, 0, 4, "cdefefgh"},  // overlapping, backwards
        {0, 4, 4, "abcdabcd"}, {3, 3, 2, "abcdefgh"}, {0, 1, 0, "abcdefgh"},
    };
    for (const Case& c : cases) {
        char block[] = "abcdefgh";
        movmem(block + c.from, block + c.to, c.n);
        EXPECT_STREQ(c.after, block) << c.from << " -> " << c.to << ", " << c.n;
    }
    char block[] = "abcdefgh";
    setmem(block + 1, 3, 'x');
    EXPECT_STREQ("axxxefgh", block);
    setmem(block, 0, 'y');
    EXPECT_STREQ("axxxefgh", block);
}

TEST(CompilerLib, RandomStaysInItsRangeAndReachesAllOfIt) {
    std::srand(1);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int r = random(6);
        ASSERT_TRUE(r >= 0 && r < 6) << r;
        seen.insert(r);
    }
    EXPECT_EQ(6u, seen.size());
    for (int n : {1, 0, -5}) EXPECT_EQ(0, random(n)) << n;
    randomize();
    for (int i = 0; i < 1000; ++i) {
        const int r = random(INT_MAX);
        ASSERT_TRUE(r >= 0 && r < INT_MAX) << r;
    }
    // The same seed gives the same numbers, as srand promises for rand.
    std::srand(7);
    const int first = random(1000), second = random(1000);
    std::srand(7);
    EXPECT_EQ(first, random(1000));
    EXPECT_EQ(second, random(1000));
}

TEST(CompilerLib, FarHeap) {
    errno = 0;
    EXPECT_EQ(nullptr, farcalloc(ULONG_MAX / 2 + 1, 2));
    EXPECT_EQ(ENOMEM, errno);
    EXPECT_EQ(nullptr, farcalloc(ULONG_MAX, ULONG_MAX));
    EXPECT_EQ(nullptr, farcalloc(2, ULONG_MAX / 2 + 1));

    auto* zeroed = static_cast<unsigned char*>(farcalloc(16, 4));
    ASSERT_NE(nullptr, zeroed);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(0, zeroed[i]) << i;
    auto* grown = static_cast<unsigned char*>(farrealloc(zeroed, 4096));
    ASSERT_NE(nullptr, grown);
    EXPECT_EQ(0, grown[63]);
    farfree(grown);
    void* block = farmalloc(100);
    EXPECT_NE(nullptr, block);
    farfree(block);

    const unsigned long left = coreleft(), far_left = farcoreleft();
    EXPECT_GT(left, 0u);
    EXPECT_LE(left, 655360u);
    EXPECT_LE(far_left, 655360u);
}

// The BIOS word of each key as the console queues its codes.
TEST(CompilerLib, BioskeyGivesScanCodeAndCharacter) {
    struct Case {
        std::string codes;
        int word;
    };
    const Case cases[] = {
        {std::string("\0\x48", 2), 0x4800},  // Up
        {std::string("\0\x3b", 2), 0x3B00},  // F1
        {std::string("\0\x1e", 2), 0x1E00},  // Alt-A
        {std::string("\0\x03", 2), 0x0300},  // Ctrl-@
        {"\r", 0x1C0D},   {"\x1b", 0x011B}, {"\b", 0x0E08}, {"\t", 0x0F09}, {" ", 0x3920},
        {"a", 0x1E61},    {"A", 0x1E41},    {"q", 0x1071},  {"z", 0x2C7A},  {"m", 0x326D},
        {"1", 0x0231},    {"!", 0x0221},    {"0", 0x0B30},  {"=", 0x0D3D},  {"/", 0x352F},
        {"\x01", 0x1E01},  // Ctrl-A
        {"\x1a", 0x2C1A},  // Ctrl-Z
        {"\xe9", 0x00E9},  // no key of the PC's own types it
    };
    for (const Case& c : cases) {
        console::feed_keys(c.codes);
        EXPECT_EQ(c.word, bioskey(1)) << std::hex << c.word;
        EXPECT_EQ(c.word, bioskey(1)) << "still queued: " << std::hex << c.word;
        EXPECT_EQ(c.word, bioskey(0)) << std::hex << c.word;
        EXPECT_EQ(0, bioskey(1)) << "taken whole: " << std::hex << c.word;
    }
    EXPECT_EQ(0, bioskey(2));
}

TEST(CompilerLib, BioskeyAndGetchShareOneQueue) {
    console::feed_keys(std::string("x\0\x50y", 4));
    EXPECT_EQ(0x2D78, bioskey(1));
    EXPECT_EQ('x', getch());
    EXPECT_EQ(0x5000, bioskey(1));
    EXPECT_EQ(0, getch());
    EXPECT_EQ(0x50, getch());
    EXPECT_EQ(0x1579, bioskey(0));
    EXPECT_EQ(0, kbhit());
}

TEST(CompilerLib, EquipmentByteInTheLowByte) {
    std::uint8_t& byte = dos::equipment_byte();
    const std::uint8_t saved = byte;
    for (std::uint8_t value : {0x00, 0x20, 0x30, 0xFF}) {
        byte = value;
        EXPECT_EQ(value, biosequip());
    }
    byte = saved;
}

// Seconds since midnight of a local time.
int seconds_of_day(const std::tm& t) { return (t.tm_hour * 60 + t.tm_min) * 60 + t.tm_sec; }

// The precise clock, as the library reads it: time() may come from the
// coarse clock, a few milliseconds behind, and then lag a reading just past
// a second's boundary.
std::tm local_now() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm t{};
    ::localtime_r(&ts.tv_sec, &t);
    return t;
}

// Reads the clock with `read` between two readings of the local time that
// fall on one day (a run at midnight tries again).
template <typename Read>
void between_readings(Read read, std::tm& before, std::tm& after) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        before = local_now();
        read();
        after = local_now();
        if (before.tm_mday == after.tm_mday) return;
    }
    FAIL() << "the day changed three times";
}

// The classic date and time read between two readings of the local time
// are those of the local clock.
void expect_local_clock(const struct time& now, const struct date& today, const std::tm& before,
                        const std::tm& after) {
    const int seconds = (now.ti_hour * 60 + now.ti_min) * 60 + now.ti_sec;
    EXPECT_LE(seconds_of_day(before), seconds);
    EXPECT_GE(seconds_of_day(after), seconds);
    EXPECT_LT(now.ti_hund, 100);
    EXPECT_EQ(after.tm_year + 1900, today.da_year);
    EXPECT_EQ(after.tm_mon + 1, today.da_mon);
    EXPECT_EQ(after.tm_mday, today.da_day);
}

// The tick count read between two readings of the local time: 1573040 ticks
// a day, 18.2065 a second (two ticks of slack for the rounding over a day).
void expect_ticks(long ticks, const std::tm& before, const std::tm& after) {
    EXPECT_LE(static_cast<long>(seconds_of_day(before) * 18.2065) - 2, ticks);
    EXPECT_GE(static_cast<long>((seconds_of_day(after) + 1) * 18.2065) + 1, ticks);
}

// The date, the time and the tick count all read the local clock.
void expect_clock_reads_local() {
    struct time now {};
    struct date today {};
    std::tm before{}, after{};
    between_readings([&] { gettime(&now); getdate(&today); }, before, after);
    expect_local_clock(now, today, before, after);
    long ticks = 0;
    between_readings([&] { ticks = biostime(0, 0); }, before, after);
    expect_ticks(ticks, before, after);
}

TEST(CompilerLib, DateAndTimeAreTheLocalClock) { expect_clock_reads_local(); }

TEST(CompilerLib, TheClockIsNeverSet) {
    struct time now {};
    struct date today {};
    gettime(&now);
    getdate(&today);
    struct time later = now;
    later.ti_hour = static_cast<unsigned char>((now.ti_hour + 5) % 24);
    struct date other = today;
    other.da_year = 1990;

    errno = 0;
    settime(&later);
    EXPECT_EQ(EPERM, errno);
    errno = 0;
    setdate(&other);
    EXPECT_EQ(EPERM, errno);
    EXPECT_EQ(0, biostime(1, 12345));

    expect_clock_reads_local();
}

}  // namespace
