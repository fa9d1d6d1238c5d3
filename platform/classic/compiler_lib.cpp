// dosgraph/classic_lib.h: random numbers, numbers as text and case-blind
// texts, as the classic compiler's library gave them.
#include <climits>
#include <cstdlib>
#include <ctime>

#include "../../include/dosgraph/classic_lib.h"

namespace {

constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Writes the digits of magnitude, after a minus sign if `negative`.
char* digits(unsigned long magnitude, bool negative, char* buffer, int radix) {
    if (!buffer) return buffer;
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    char reversed[sizeof(unsigned long) * CHAR_BIT];
    int n = 0;
    do {
        reversed[n++] = kDigits[magnitude % static_cast<unsigned long>(radix)];
        magnitude /= static_cast<unsigned long>(radix);
    } while (magnitude != 0);
    char* out = buffer;
    if (negative) *out++ = '-';
    while (n > 0) *out++ = reversed[--n];
    *out = '\0';
    return buffer;
}

// Signed values carry a sign in radix 10 only; elsewhere their bits are
// written as the unsigned number of the same width.
template <typename Signed, typename Unsigned>
char* signed_digits(Signed value, char* buffer, int radix) {
    const auto bits = static_cast<Unsigned>(value);
    if (radix == 10 && value < 0) return digits(static_cast<Unsigned>(Unsigned{0} - bits), true, buffer, radix);
    return digits(bits, false, buffer, radix);
}

int lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

const char* text_or_empty(const char* s) { return s ? s : ""; }

int compare_ignoring_case(const char* a, const char* b, std::size_t n) {
    a = text_or_empty(a);
    b = text_or_empty(b);
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = lower(static_cast<unsigned char>(a[i]));
        const int cb = lower(static_cast<unsigned char>(b[i]));
        if (ca != cb || ca == 0) return ca - cb;
    }
    return 0;
}

template <typename Change>
char* change_letters(char* text, Change change) {
    if (text)
        for (char* p = text; *p; ++p) *p = static_cast<char>(change(static_cast<unsigned char>(*p)));
    return text;
}

}  // namespace

extern "C" {

int dosgraph_random(int n) {
    if (n < 1) return 0;
    // Scaled from rand()'s high bits, as the classic did, not taken modulo n.
    return static_cast<int>(static_cast<long long>(std::rand()) * n / (static_cast<long long>(RAND_MAX) + 1));
}

void randomize(void) { std::srand(static_cast<unsigned>(std::time(nullptr))); }

char* itoa(int value, char* buffer, int radix) {
    return signed_digits<int, unsigned>(value, buffer, radix);
}

char* ltoa(long value, char* buffer, int radix) {
    return signed_digits<long, unsigned long>(value, buffer, radix);
}

char* ultoa(unsigned long value, char* buffer, int radix) { return digits(value, false, buffer, radix); }

char* strupr(char* text) {
    return change_letters(text, [](int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
}

char* strlwr(char* text) { return change_letters(text, lower); }

int stricmp(const char* a, const char* b) { return compare_ignoring_case(a, b, static_cast<std::size_t>(-1)); }

int strcmpi(const char* a, const char* b) { return stricmp(a, b); }

int strnicmp(const char* a, const char* b, std::size_t n) { return compare_ignoring_case(a, b, n); }

}  // extern "C"
