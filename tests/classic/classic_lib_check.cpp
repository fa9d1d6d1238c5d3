// The compiler's library as a C++ program sees it.
#include "classic_lib_check.h"
