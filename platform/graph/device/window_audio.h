// The tone of sound()/nosound() as a square wave through SDL audio. Audio
// is opened on the first tone only, and a machine without an audio device
// merely answers false (the console then rings the terminal bell), with
// nothing written on standard error.
#pragma once

namespace graph::detail::window_audio {

// Starts (or retunes) a tone; false when no audio device can be opened.
bool tone(unsigned hz);
void silence();
// Closes the audio device and its SDL subsystem.
void shutdown();

}  // namespace graph::detail::window_audio
