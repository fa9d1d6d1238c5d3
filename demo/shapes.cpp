// Placeholder bodies; the pages replace them.
#include "kaleido.h"
#include "pages.h"

void FillEllipseDemo() {}
void SectorDemo() {}
void RandomBarsDemo() {}
void RandomSolidBarsDemo() {}
