#include "page_aspect.h"

namespace pagetest {

RunOptions AspectRun(const AspectCase& c, std::uint32_t seed) {
    RunOptions o = Static(c.mode, seed);
    if (c.xasp || c.yasp) o.setup = [c] { SetAspect(c.xasp, c.yasp); };
    return o;
}

std::int16_t AspectScale::operator()(std::int32_t v) const {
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

void ExpectRadiusSearch(const AspectCase& c, int start, int radius, const std::function<bool(int)>& reaches) {
    if (c.radius != 0) {
        EXPECT_EQ(c.radius, radius);
    }
    if (c.endless) {
        int reached = 0;
        for (int k = 0; k < 65536; ++k) reached += reaches(k);
        EXPECT_EQ(0, reached) << "a 16-bit radius reaches after all";
        EXPECT_EQ(start, radius) << "the search ends back at its start";
        return;
    }
    EXPECT_GE(radius, start);
    EXPECT_TRUE(reaches(radius)) << "radius " << radius;
    int earlier = 0;
    for (int k = start; k < radius; ++k) earlier += reaches(k);
    EXPECT_EQ(0, earlier) << "a smaller radius from " << start << " on reaches already";
}

}  // namespace pagetest
