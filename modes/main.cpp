// ROSTRUM: Driver [(Options)] [>File]
#include "rostrum.h"

int main(int argc, char** argv) {
    Initialize(argc, argv);
    return 0;
}
