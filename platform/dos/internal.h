// What the parts of the DOS services tell each other; not for the programs.
#pragma once

namespace dos::detail {

// Writes out what both channels hold; false when a write failed. Used by the
// end of the program, which must not end a second time on a failure.
bool flush_all_quietly();
// Ignores SIGPIPE once, so that a reader that went away shows up as a failed
// write (run-time error 101) rather than killing the program silently.
void prepare_channels();
// Runs the exit chain when main returns instead of calling halt.
void arm_normal_end();

}  // namespace dos::detail
