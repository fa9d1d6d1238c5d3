// Placeholder bodies; the real operations replace them.
#include "core.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

int  installuserdriver(std::string_view name, DetectFn detect) { return 0; }
void setgraphbufsize(unsigned bytes) {  }
void initgraph(int& graphdriver, int& graphmode, std::string_view path) {  }
void closegraph() {  }
int  graphresult() { return 0; }
std::string grapherrormsg(int code) { return {}; }
std::string getdrivername() { return {}; }
void getmoderange(int driver, int& lo, int& hi) {  }
std::string getmodename(int mode) { return {}; }
int  getgraphmode() { return 0; }
void setgraphmode(int mode) {  }
void restorecrtmode() {  }
int  getmaxx() { return 0; }
int  getmaxy() { return 0; }
int  getmaxcolor() { return 0; }

}  // namespace graph
