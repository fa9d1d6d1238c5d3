// conio.h and graphics.h in either order for C++ callers, beside unistd.h.
#include "conio_headers_check.c"
