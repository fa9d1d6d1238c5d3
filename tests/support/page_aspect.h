// The pages whose figure is corrected for the pixels' aspect (the chord star,
// the pie): a table row of an aspect a driver could report, the pages' 16-bit
// scaling by what getaspectratio gave them, and what their radius search must
// end on.
#pragma once

#include "page_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace pagetest {

struct AspectCase {
    const char* name;
    int mode;
    int xasp, yasp;  // set before the page; 0, 0: the mode's own
};
inline void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }
inline std::string AspectCaseName(const testing::TestParamInfo<AspectCase>& info) {
    return info.param.name;
}

// The aspects both pages are run with: the modes' own (square, wide and tall
// pixels), a driver's zero x factor, and ratios whose corrected radius wraps
// in 16 bits (65535 / 1 makes it -R, 32767 / 1 makes odd radii wrap, 32768 / 1
// gives 0 or -32768) or stays too small for any radius (1 / 200 and less).
const std::vector<AspectCase>& DriverAspects();

// A static run of a page in the case's mode, its factors set after start-up.
RunOptions AspectRun(const AspectCase& c, std::uint32_t seed = 12345);

// A horizontal distance as the vertical one that looks equally long: v x Xasp
// div Yasp in 32 bits, kept to 16 bits, as the pages compute it.
struct AspectScale {
    std::uint16_t xasp = 1, yasp = 1;
    std::int16_t operator()(std::int32_t v) const;
};
// The scale of what getaspectratio reported to the page (a zero factor:
// square pixels); a failure unless a driver's zero x factor reached the page.
AspectScale ScaleOf(const std::vector<long long>& reported, const AspectCase& c);

// The search ended on `radius`: the first from `start`, counting up in 16
// bits, for which `reaches` holds; where no 16-bit radius reaches, back at
// `start`.
void ExpectRadiusSearch(int start, int radius, const std::function<bool(int)>& reaches);

}  // namespace pagetest
