// An animated GIF of what a screen showed, made from the frames it is handed
// at the program's sync points. Independent of the library's state, so any
// device (and any test) can feed it.
//
// - A frame is written only when the picture changed; an unchanged frame's
//   time goes to the frame before it.
// - Each frame lasts the real time until the next change, in the format's
//   hundredths of a second, counted from the first frame so that rounding
//   never adds up. Frames less than 2 cs apart are merged, the later picture
//   standing for both (players stretch shorter delays to 10 cs).
// - Pixel values are the colour indices and the colours are the screen's,
//   exactly: the first frame's colours are the global table, a frame whose
//   colours differ from it carries its own, each sized to the power of two
//   at or above the colour count. No dithering, no quantization.
// - Only the bounding rectangle of the pixels whose colour on screen changed
//   is written, each frame left in place for the next; the animation loops.
// - With a limit, the recording ends that long after its first frame.
//
// The file is made when the recording starts and takes its final name when
// it is finished: until then the name holds what it held before, so a run
// that ends without finish() (killed, or crashed) changes nothing there and
// leaves no temporary file behind where the file system keeps unnamed files.
#pragma once

#include "../frame.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace graph::detail {

using RecordClock = std::chrono::steady_clock;

// One picture as the screen shows it, and when.
struct RecordedFrame : Frame {
    RecordClock::time_point time{};
};

class GifRecorder {
public:
    GifRecorder();
    ~GifRecorder();  // abandons a recording not finished
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // Starts recording into `path` (any recording before is abandoned);
    // `limit` zero means none. False when the file cannot be made (error()
    // says why).
    bool start(const std::string& path, std::chrono::milliseconds limit = {});
    // Changes the limit of the recording under way (zero: none).
    void set_limit(std::chrono::milliseconds limit);
    // A sync point. The picture is copied; the first frame fixes the size,
    // and frames of another size are ignored, as is every frame when not
    // recording. False when the file could not be written (the recording is
    // then over and the final name untouched).
    bool frame(const RecordedFrame& f);
    // Ends the recording: the last frame lasts until `end` (or the limit),
    // then the file takes its final name. True when it did, or when there was
    // no frame (nothing is written then) or nothing being recorded.
    bool finish(RecordClock::time_point end);
    // Ends the recording without writing anything.
    void abandon();

    bool recording() const;   // started, neither finished nor failed
    bool has_frames() const;  // a frame was taken since start
    const std::string& error() const;  // why it failed; empty when it did not
    int frames_written() const;        // images in the file so far

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace graph::detail
