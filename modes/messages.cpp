// ROSTRUM's banner and usage text; all of it goes to standard output.
#include "rostrum.h"

#include "dos.h"

void PrintCopyRight() {
    dos::writeln(1, "ROSTRUM  Driver modes display for the BGI graphics interface");
    dos::writeln(1, "Copyright (c) the KALEIDO project authors");
    dos::writeln(1);
}

void PrintUsage() {
    dos::writeln(1, "Usage: ROSTRUM Driver [(Options)] [>File]");
    dos::writeln(1);
    dos::writeln(1, "       Driver:   path and name of BGI driver");
    dos::writeln(1, "       Options:  options for BGI driver");
    dos::writeln(1, "       File:     output redirection for single screen configurations");
    dos::halt(1);
}
