// The allocation hooks a classic program may define itself. The library
// takes its memory elsewhere, so these are only what a program that calls
// them expects: plain allocation.
#include "classic.h"

#include <cstdlib>

void* _graphgetmem(unsigned size) { return std::malloc(size); }
void _graphfreemem(void* ptr, unsigned) { std::free(ptr); }
