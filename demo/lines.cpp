// Placeholder bodies; the pages replace them.
#include "kaleido.h"
#include "pages.h"

void MoveToDemo() {}
void LineRelDemo() {}
void LineDemo() {}
