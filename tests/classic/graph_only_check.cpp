// A C++ program that includes only the C++ interface meets none of the
// classic compiler's names: a random, far or getdate of its own stays so.
#include "graph.h"

#if defined(DOSGRAPH_CLASSIC_LIB_H) || defined(far) || defined(near) || defined(huge) || defined(random) || \
    defined(getdate) || defined(DOSGRAPH_LINK_NAME)
#error "graph.h brings the classic compiler's library with it"
#endif
