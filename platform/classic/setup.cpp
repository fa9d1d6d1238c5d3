// Set-up, errors and questions about the driver and mode.
#include "classic.h"

#include "conio_internal.h"

#include "state/context.h"

using classic::given;

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver) {
    if (!given(graphdriver) || !given(graphmode)) return;
    classic::allow_adapters();
    // The text written so far reaches the terminal before a device may take it.
    classic::conio::sync();
    graph::initgraph(*graphdriver, *graphmode, pathtodriver ? pathtodriver : "");
}

void closegraph(void) { graph::closegraph(); }

void detectgraph(int* graphdriver, int* graphmode) {
    if (!given(graphdriver) || !given(graphmode)) return;
    classic::allow_adapters();
    graph::detectgraph(*graphdriver, *graphmode);
}

void graphdefaults(void) { graph::graphdefaults(); }
int graphresult(void) { return graph::graphresult(); }

char* grapherrormsg(int errorcode) {
    std::string text = graph::grapherrormsg(errorcode);
    // Say why when the window had no display to open on; a -2 for a driver
    // number no driver has is no matter of the display.
    if (errorcode == grNotDetected && graph::detail::context().registry.missing_display())
        text += " (there is no display: DISPLAY is not set; DOSGRAPH_SETTINGS=screen=memory draws without one)";
    return classic::kept_text(std::move(text));
}

int installuserdriver(const char* name, int (*detect)(void)) {
    // Without a name the error goes out twice, as the return value and as the pending result.
    if (!given(name)) return grError;
    return graph::installuserdriver(name, detect);
}

int installuserfont(const char* name) {
    if (!given(name)) return grError;
    return graph::installuserfont(name);
}

unsigned setgraphbufsize(unsigned bufsize) { return graph::setgraphbufsize(bufsize); }

char* getdrivername(void) { return classic::kept_text(graph::getdrivername()); }
int getgraphmode(void) { return graph::getgraphmode(); }
void setgraphmode(int mode) {
    classic::conio::sync();
    graph::setgraphmode(mode);
}
int getmaxmode(void) { return graph::getmaxmode(); }
char* getmodename(int mode_number) { return classic::kept_text(graph::getmodename(mode_number)); }

void getmoderange(int graphdriver, int* lomode, int* himode) {
    // Neither limit is written unless both pointers are given.
    if (!given(lomode) || !given(himode)) return;
    classic::allow_adapters();
    graph::getmoderange(graphdriver, *lomode, *himode);
}

void restorecrtmode(void) { graph::restorecrtmode(); }
int getmaxx(void) { return graph::getmaxx(); }
int getmaxy(void) { return graph::getmaxy(); }
int getmaxcolor(void) { return graph::getmaxcolor(); }
