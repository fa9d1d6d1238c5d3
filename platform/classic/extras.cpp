// What later course material adds for C++ callers (graphics.h, C++ part):
// the mouse and image files, with the references and default arguments
// such programs use.
#include "classic.h"

int mousex() { return graph::mousex(); }
int mousey() { return graph::mousey(); }
bool ismouseclick(int kind) { return graph::ismouseclick(kind); }
void getmouseclick(int kind, int& x, int& y) { graph::getmouseclick(kind, x, y); }
void clearmouseclick(int kind) { graph::clearmouseclick(kind); }

void writeimagefile(const char* filename, int left, int top, int right, int bottom) {
    graph::writeimagefile(filename ? filename : "", left, top, right, bottom);
}

void readimagefile(const char* filename, int left, int top, int right, int bottom) {
    graph::readimagefile(filename ? filename : "", left, top, right, bottom);
}
