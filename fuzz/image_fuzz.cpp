// The image operations on any rectangle and any buffer: imagesize, getimage
// and putimage with fuzzed sizes, positions, viewports and ops on a small
// memory-device mode. Each input is a short program of these calls.
#include "testing.h"
#include "graph.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

namespace {

int Coordinate(FuzzedDataProvider& in) {
    // Mostly near the page, now and then anywhere in the int range.
    if (in.ConsumeIntegralInRange(0, 7) == 0) return in.ConsumeIntegral<int>();
    return in.ConsumeIntegralInRange(-80, 120);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static const int kColours[] = {2, 4, 16, 256};
    const int width = in.ConsumeIntegralInRange(1, 64);
    const int height = in.ConsumeIntegralInRange(1, 48);
    graph::detail::open_test_mode(width, height, kColours[in.ConsumeIntegralInRange(0, 3)],
                                  in.ConsumeIntegralInRange(1, 3));
    std::vector<std::uint8_t> image;  // the last image taken, or fuzzed bytes

    for (int step = 0; step < 16 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0: {
            const int l = Coordinate(in), t = Coordinate(in), r = Coordinate(in), b = Coordinate(in);
            const unsigned need = graph::imagesize(l, t, r, b);
            // A buffer of about the size asked for, sometimes short of it.
            std::size_t bytes = need;
            if (need > (1u << 20)) bytes = in.ConsumeIntegralInRange<std::size_t>(0, 1u << 12);
            else if (in.ConsumeBool()) bytes = in.ConsumeIntegralInRange<std::size_t>(0, need);
            image.assign(bytes, 0xA5);
            graph::getimage(l, t, r, b, image);
            if (need > 0 && bytes >= need) {
                // The header says the rectangle's size, whatever order the corners came in.
                const long long w = std::llabs(static_cast<long long>(r) - l) + 1;
                const long long h = std::llabs(static_cast<long long>(b) - t) + 1;
                if ((image[0] | image[1] << 8) + 1 != w || (image[2] | image[3] << 8) + 1 != h) std::abort();
            }
            break;
        }
        case 1: {
            const int x = Coordinate(in), y = Coordinate(in);
            graph::putimage(x, y, image, in.ConsumeIntegralInRange(-1, 5));
            break;
        }
        case 2: {
            const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 4200);
            image = in.ConsumeBytes<std::uint8_t>(n);
            break;
        }
        case 3: {
            // Damage the header of the image in hand.
            if (image.size() >= 4) image[in.ConsumeIntegralInRange<std::size_t>(0, 3)] = in.ConsumeIntegral<std::uint8_t>();
            break;
        }
        case 4:
            graph::setviewport(Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in), in.ConsumeBool());
            break;
        case 5:
            graph::setactivepage(in.ConsumeIntegralInRange(-1, 4));
            break;
        case 6:
            graph::putpixel(Coordinate(in), Coordinate(in), in.ConsumeIntegral<std::uint8_t>());
            break;
        }
    }
    graph::closegraph();
    return 0;
}
