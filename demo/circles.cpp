// Placeholder bodies; the pages replace them.
#include "kaleido.h"
#include "pages.h"

void ArcDemo() {}
void CorrectedCircleDemo() {}
void UncorrectedCircleDemo() {}
