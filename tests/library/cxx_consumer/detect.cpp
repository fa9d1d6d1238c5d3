// initgraph(DETECT) with no driver file anywhere: the built-in adapter
// graphics.h gives a C program, with nothing asked for first.
#include <dosgraph/graph.h>

#include <cstdio>

int main() {
    int driver = 0, mode = 0;
    graph::initgraph(driver, mode, "");
    if (const int rc = graph::graphresult(); rc != graph::grOk) {
        std::printf("initgraph(DETECT): %s\n", graph::grapherrormsg(rc).c_str());
        return 1;
    }
    std::printf("driver %d mode %d, %d x %d\n", driver, mode, graph::getmaxx() + 1, graph::getmaxy() + 1);
    graph::closegraph();
    return 0;
}
