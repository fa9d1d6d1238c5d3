// KALEIDO: a demonstration of the graphics library and its drivers.
#include "kaleido.h"

#include "dos.h"
#include "graph.h"

#include <string>

namespace {

// The library's own messages are errors of the run: standard error, after
// what standard output holds so far.
void GraphMessage(std::string_view line) {
    dos::flush(1);
    dos::writeln(2, line);
    dos::flush(2);
}

// Installed before any other exit procedure, so it runs last, once graphics
// is closed, the last sheet printed and the recording finished. Lost output
// turns an end that would report success into the write error it is; any
// other exit code stands.
void LostOutputExitProc() {
    const graph::LostOutput lost = graph::getlostoutput();
    if (lost.sheets > 0)
        GraphMessage(std::to_string(lost.sheets) + (lost.sheets == 1 ? " sheet" : " sheets") +
                     " could not be printed.");
    if ((lost.sheets > 0 || lost.trace || lost.recording) && dos::exit_code() == 0) dos::halt(dos::rtDiskWrite);
}

}  // namespace

int main(int argc, char** argv) {
    graph::setmessagehandler(GraphMessage);
    dos::set_exit_proc(LostOutputExitProc);
    Initialize(argc, argv);
    RunDemonstration();
    return 0;
}
