// Placeholder bodies; the pages replace them.
#include "kaleido.h"
#include "pages.h"

void FillPolyDemo() {}
void PredefinedFillDemo() {}
void UserFillDemo() {}
void FloodFillDemo() {}
