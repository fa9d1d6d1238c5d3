// ROSTRUM: Driver [(Options)] [>File]
#include "rostrum.h"

#include "dos.h"
#include "graph.h"

namespace {
// Like every message of ROSTRUM, the library's go to standard output.
void GraphMessage(std::string_view line) {
    dos::writeln(1, line);
    dos::flush(1);
}
}  // namespace

int main(int argc, char** argv) {
    graph::setmessagehandler(GraphMessage);
    Initialize(argc, argv);
    // A trace or a recording that could not be written is output lost: the
    // write error.
    const graph::LostOutput lost = graph::getlostoutput();
    return (lost.trace || lost.recording || lost.sheets > 0) ? dos::rtDiskWrite : 0;
}
