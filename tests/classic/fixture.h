// The classic C interface's tests: a library as at program start, with the
// built-in adapters on the memory device whatever the machine has.
#pragma once

#include "core/fixture.h"  // temporary folders, driver files
#include "graphics.h"

#include <cstdlib>

namespace classictest {

class Classic : public coretest::Core {
protected:
    static void SetUpTestSuite() {
        // Read at the first start of a built-in adapter in this process.
        ::setenv("DOSGRAPH_SETTINGS", "screen=memory", 1);
    }
    // DETECT with no driver file anywhere: VGA, VGAHI.
    static void start_detect() {
        int gd = DETECT, gm = 0;
        initgraph(&gd, &gm, "");
        ASSERT_EQ(grOk, graphresult());
    }
};

}  // namespace classictest
