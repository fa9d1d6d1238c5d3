// Placeholder bodies; the pages replace them.
#include "kaleido.h"
#include "pages.h"

void PreDefinedLineStylesDemo() {}
void UserDefinedLineStylesDemo() {}
