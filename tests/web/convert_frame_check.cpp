// The colour lookup as the page's build compiles it (sixteen values at a
// time where it can), against the plain lookup, on pictures that take each
// of its ways: one colour, sixteen, two values in a block, a few high fours,
// noise of 256 and lengths that end inside a block; and the true-colour
// copy. Built by the web build and run under node; prints what differs and
// exits 1.
#include "present.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using graph::detail::convert_frame;
using graph::detail::opaque_frame;

namespace {

struct Picture {
    std::string name;
    std::vector<std::uint8_t> values;
};

std::vector<Picture> pictures() {
    std::mt19937 random(12345);
    const std::size_t n = 640 * 480;
    auto make = [&](const char* name, std::size_t size, auto value) {
        Picture p{name, std::vector<std::uint8_t>(size)};
        for (std::size_t i = 0; i < size; ++i) p.values[i] = static_cast<std::uint8_t>(value(i));
        return p;
    };
    return {
        make("one colour", n, [](std::size_t) { return 0x37; }),
        make("sixteen colours", n, [&](std::size_t) { return random() & 15; }),
        make("sixteen high colours", n, [&](std::size_t) { return 0xA0 | (random() & 15); }),
        make("two values a block", n, [](std::size_t i) { return (i / 5) % 2 ? 0 : 255; }),
        make("three high fours", n, [&](std::size_t) { return (random() % 3) * 0x50 + (random() & 15); }),
        make("four high fours", n, [&](std::size_t) { return (random() % 4) * 0x40 + (random() & 15); }),
        make("noise", n, [&](std::size_t) { return random() & 255; }),
        make("noise, then flat", n, [](std::size_t i) { return i < 5000 ? (i * 97) & 255 : 9; }),
        make("gradient", n, [](std::size_t i) { return (i / 640 + i % 640 / 3) & 255; }),
        make("ends inside a block", 16 * 40 + 7, [](std::size_t i) { return (i * 13) & 31; }),
        make("shorter than the tables pay", 100, [](std::size_t i) { return i; }),
    };
}

}  // namespace

int main() {
    std::uint32_t lut[256];
    for (std::uint32_t v = 0; v < 256; ++v) lut[v] = 0xFF000000u ^ (v * 0x00030507u) ^ (v << 24);
    int failures = 0;
    for (const Picture& p : pictures()) {
        const std::size_t n = p.values.size();
        // One word more than asked for: nothing may be written past n.
        std::vector<std::uint32_t> out(n + 1, 0xDEADBEEFu);
        convert_frame(p.values.data(), n, lut, out.data());
        std::size_t wrong = 0, first = n;
        for (std::size_t i = 0; i < n; ++i)
            if (out[i] != lut[p.values[i]] && wrong++ == 0) first = i;
        if (out[n] != 0xDEADBEEFu) ++wrong;
        if (wrong != 0) {
            ++failures;
            std::printf("%s: %zu words wrong, the first at %zu\n", p.name.c_str(), wrong, first);
        }
    }
    // True colour: each word its own colour, made opaque, whatever its top
    // byte held; lengths that end inside a vector.
    std::mt19937 random(99);
    for (const std::size_t n : {std::size_t{640 * 480}, std::size_t{37}}) {
        std::vector<std::uint8_t> words(4 * n);
        for (auto& b : words) b = static_cast<std::uint8_t>(random());
        std::vector<std::uint32_t> out(n + 1, 0xDEADBEEFu);
        opaque_frame(words.data(), n, out.data());
        std::size_t wrong = out[n] != 0xDEADBEEFu;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t want = 0xFF000000u | words[4 * i] | words[4 * i + 1] << 8 | words[4 * i + 2] << 16;
            wrong += out[i] != want;
        }
        if (wrong != 0) {
            ++failures;
            std::printf("true colour, %zu pixels: %zu words wrong\n", n, wrong);
        }
    }
    std::printf("%s\n", failures ? "the lookup differs" : "the lookup is exact");
    return failures ? 1 : 0;
}
