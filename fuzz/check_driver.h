// What an accepted driver description promises, checked by the targets that
// parse one.
#pragma once

#include "driver/description.h"

#include <cstdlib>

namespace fuzz {

inline void CheckDescription(const graph::detail::DriverDesc& d) {
    using namespace graph::detail;
    const std::size_t first = d.has_title ? 1 : 0;
    // A title alone is a driver; without a title there is at least one mode.
    if (d.modes.empty() || d.modes.size() > static_cast<std::size_t>(kMaxModes) + first) std::abort();
    for (std::size_t i = 0; i < d.modes.size(); ++i) {
        const ModeDesc& m = d.modes[i];
        if (m.title != (d.has_title && i == 0) || m.name.empty()) std::abort();
        if (m.width < 1 || m.width > kMaxModeSide || m.height < 1 || m.height > kMaxModeSide) std::abort();
        if (m.colours != 2 && m.colours != 4 && m.colours != 16 && m.colours != 256) std::abort();
        if (m.pages < 1 || m.pages > kMaxPages) std::abort();
        if (m.xasp < 1 || m.xasp > kMaxAspect || m.yasp < 1 || m.yasp > kMaxAspect) std::abort();
    }
    if (d.has_title && d.modes.size() > 1) {
        // The title mode takes the geometry of the first real mode.
        const ModeDesc& t = d.modes[0];
        const ModeDesc& m = d.modes[1];
        if (t.width != m.width || t.height != m.height || t.colours != m.colours || t.pages != m.pages) std::abort();
    } else if (d.has_title) {
        const ModeDesc& t = d.modes[0];
        if (t.width != kTitleOnlyWidth || t.height != kTitleOnlyHeight || t.colours != kTitleOnlyColours ||
            t.pages != 1)
            std::abort();
    }
}

}  // namespace fuzz
