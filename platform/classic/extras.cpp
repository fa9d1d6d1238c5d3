// What later course material adds (graphics.h, end): the mouse and image
// files, with C linkage for C and C++ alike; the C++ forms with references,
// default arguments and bool are the header's own inline wrappers.
#include "classic.h"

int mousex(void) { return graph::mousex(); }
int mousey(void) { return graph::mousey(); }
int dosgraph_c::ismouseclick(int kind) { return graph::ismouseclick(kind) ? 1 : 0; }
void clearmouseclick(int kind) { graph::clearmouseclick(kind); }

void getmouseclick(int kind, int* x, int* y) {
    if (!classic::given(x) || !classic::given(y)) return;  // the event stays
    graph::getmouseclick(kind, *x, *y);
}

void writeimagefile(const char* filename, int left, int top, int right, int bottom) {
    graph::writeimagefile(filename ? filename : "", left, top, right, bottom);
}

void readimagefile(const char* filename, int left, int top, int right, int bottom) {
    graph::readimagefile(filename ? filename : "", left, top, right, bottom);
}
