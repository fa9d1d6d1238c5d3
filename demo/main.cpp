// KALEIDO: a demonstration of the graphics library and its drivers.
#include "kaleido.h"

int main(int argc, char** argv) {
    Initialize(argc, argv);
    RunDemonstration();
    return 0;
}
