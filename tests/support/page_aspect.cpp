/*
 * Sets up page runs under chosen aspect factors and predicts what a page makes of them. AspectRun
 * turns a table row into run options, and ScaleOf turns the pair the page read back into the scale
 * it should use. ExpectRadiusSearch then replays the page's search with the caller's test.
 */
#include "page_aspect.h"

namespace pagetest {

RunOptions AspectRun(const AspectCase& c, std::uint32_t seed) {
    RunOptions o = Static(c.mode, seed);
    // The row is captured by value because the setup runs later, inside RunPage.
    if (c.xasp || c.yasp) o.setup = [c] { SetAspect(c.xasp, c.yasp); };
    return o;
}

std::int16_t AspectScale::operator()(std::int32_t v) const {
    // The extremes, -32768 x 65535 included, still fit 32 bits; only the quotient wraps. With
    // 65535 / 1, 100 gives 6553500, whose low 16 bits are -100.
    return static_cast<std::int16_t>(std::int32_t{static_cast<std::int16_t>(v)} * xasp / yasp);
}

AspectScale ScaleOf(const std::vector<long long>& reported, const AspectCase& c) {
    if (reported.size() != 2) {
        ADD_FAILURE() << "getaspectratio reported " << reported.size() << " numbers";
        return {};
    }
    if (c.xasp == 0 && c.yasp != 0) {
        EXPECT_EQ(reported[0], 0) << "the driver's zero reaches the page";
    }
    const auto x = static_cast<std::uint16_t>(reported[0]), y = static_cast<std::uint16_t>(reported[1]);
    if (x == 0 || y == 0) return {};  // drawn as square pixels
    return {x, y};
}

void ExpectRadiusSearch(int start, int radius, const std::function<bool(int)>& reaches) {
    int first = start;
    // 65536 steps try each 16-bit radius once, passing from 65535 to 0, so the search ends even
    // when nothing reaches.
    for (int k = 0; k < 65536; ++k) {
        const int r = (start + k) & 0xFFFF;
        if (reaches(r)) {
            first = r;
            break;
        }
    }
    EXPECT_EQ(first, radius) << (first == start && !reaches(start) ? "no 16-bit radius reaches: back at the start"
                                                                     : "the first radius from the start that reaches");
}

const std::vector<AspectCase>& DriverAspects() {
    static const std::vector<AspectCase> cases = {
        {"square", 1, 0, 0},
        {"wide_pixels", 4, 0, 0},
        {"tall_pixels", 5, 12000, 10000},
        {"zero_x", 1, 0, 10000},
        {"ratio_65535_1", 1, 65535, 1},
        {"ratio_65535_1_large", 2, 65535, 1},
        {"ratio_32767_1", 1, 32767, 1},
        {"ratio_32768_1", 1, 32768, 1},
        {"ratio_1_200", 1, 1, 200},
        {"ratio_1_300", 1, 1, 300},
        {"ratio_1_65535", 1, 1, 65535},
        {"ratio_1_65535_small", 3, 1, 65535},
    };
    return cases;
}

}  // namespace pagetest
