// The run's recording (settings items record=FILE.gif, record-limit=SECONDS):
// the visual page and its colours handed to a GifRecorder at the program's
// sync points, whatever the device. It belongs to the run, like the trace,
// is no device, and never sees the library's state: what the screen shows
// comes from a hook that the context fills in (state/context.cpp).
//
// The file takes its name when graphics is closed after showing something
// (closegraph, or a program's exit procedure that closes graphics) or, for
// a program that never closes it, when the program ends: halt, the end of
// main, Esc, Ctrl-C and the ending signals all pass there. Only an end that
// skips every exit procedure (a second signal, a crash, SIGKILL) loses the
// recording, and then the name keeps what it held.
#pragma once

#include "gif_recorder.h"

#include <string>

namespace graph::detail {

// What the screen shows now: the visual page and its colours in `shown`
// (all but the time), or false when nothing is shown (graphics closed, the
// text screen, a title mode).
using ShownFrameFn = bool (*)(RecordedFrame& shown);
void set_recording_source(ShownFrameFn source);

// Starts recording into `path`; false when its file cannot be made or is
// `driver_file`, the driver in use (reported, and counted as lost output).
bool start_recording(const std::string& path, const std::string& driver_file);
// The file being recorded into; empty while nothing is recorded.
std::string recording_file();
// Ends the recording that long after its first frame; 0: no limit.
void set_recording_limit(int seconds);
// The program reached a sync point (the context passes on the console's:
// it delays, waits for a key; and its own: the visual page or the colours
// changed); `poll` for a mere look for a key, which takes
// a frame only when none was taken for a while (an animation may have just
// erased its object).
void recording_sync_point(bool poll = false);
// Graphics is closing: a recording that holds frames is finished.
void recording_graphics_closed();

}  // namespace graph::detail
