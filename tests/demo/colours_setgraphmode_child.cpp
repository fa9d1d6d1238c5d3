// KALEIDO with a single page, the round trip to the text screen and back,
// for the end-to-end test under a pseudo-terminal. After the page it reads
// one more key and names it, so the test sees which key was left over.
#include "kaleido.h"
#include "pages.h"

#include "console.h"
#include "dos.h"

#include <string>

int main(int argc, char** argv) {
    Initialize(argc, argv);
    SetGraphModeDemo();
    const int next = console::readkey();
    dos::writeln(1);
    dos::writeln(1, "NEXT=" + std::to_string(next));
    return 0;
}
