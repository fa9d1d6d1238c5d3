// Placeholder bodies; the pages replace them.
#include "kaleido.h"
#include "pages.h"

void SetWriteModeDemo() {}
void SetAspectRatioDemo() {}
