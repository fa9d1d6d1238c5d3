// What later course material adds (graphics.h, end): the mouse and image
// files, with C linkage for C and C++ alike; the C++ forms with references,
// default arguments and bool are the header's own inline wrappers.
#include "classic.h"

int mousex(void) { return graph::mousex(); }
int mousey(void) { return graph::mousey(); }
int dosgraph_c::ismouseclick(int kind) { return graph::ismouseclick(kind) ? 1 : 0; }
void clearmouseclick(int kind) { graph::clearmouseclick(kind); }

// The library call takes references, so both pointers must pass the check before they are
// dereferenced; if either fails, neither coordinate is written.
void getmouseclick(int kind, int* x, int* y) {
    if (!classic::given(x) || !classic::given(y)) return;  // the event stays
    graph::getmouseclick(kind, *x, *y);
}

// A null filename goes on as an empty string, so the library still gets the call and decides its
// outcome.
void writeimagefile(const char* filename, int left, int top, int right, int bottom) {
    graph::writeimagefile(filename ? filename : "", left, top, right, bottom);
}

void readimagefile(const char* filename, int left, int top, int right, int bottom) {
    graph::readimagefile(filename ? filename : "", left, top, right, bottom);
}

int COLOR(int r, int g, int b) { return graph::rgbcolor(r, g, b); }
int converttorgb(int color) { return graph::converttorgb(color); }
int getdisplaycolor(int color) { return graph::getdisplaycolor(color); }

// Built-in adapters are enabled before the window opens, as initgraph does. A null title becomes
// "graphics", and both flags count as set for any nonzero value, so 2 acts like 1.
int initwindow7(int width, int height, const char* title, int left, int top, int dbflag, int closeflag) {
    classic::allow_adapters();
    return graph::initwindow(width, height, title ? title : "graphics", left, top, dbflag != 0, closeflag != 0);
}
int getcurrentwindow(void) { return graph::getcurrentwindow(); }
void setcurrentwindow(int window) { graph::setcurrentwindow(window); }
// Shares graph::closegraph with the C closegraph, which passes no window; here the number picks
// the one meant.
void closewindow(int window) { graph::closegraph(window); }
int getmaxwidth(void) { return graph::getmaxwidth(); }
int getmaxheight(void) { return graph::getmaxheight(); }
int getwindowwidth(void) { return graph::getwindowwidth(); }
int getwindowheight(void) { return graph::getwindowheight(); }
int getactivepage(void) { return graph::getactivepage(); }
int getvisualpage(void) { return graph::getvisualpage(); }
void swapbuffers(void) { graph::swapbuffers(); }
// The handler gets only the coordinates, so any other state it needs must be reachable from the
// function itself, such as globals.
void registermousehandler(int kind, void (*handler)(int x, int y)) { graph::registermousehandler(kind, handler); }
void setmousequeuestatus(int kind, int status) { graph::setmousequeuestatus(kind, status != 0); }
