#include "recording.h"

#include "../output/reports.h"
#include "gif_recorder.h"
#include "../output/output_file.h"

#include "dos.h"


namespace graph::detail {
namespace {

// At a mere poll a frame is taken only this long after the last one.
constexpr auto kPollGap = std::chrono::milliseconds(100);

struct Recording {
    GifRecorder gif;
    std::string path;
    std::chrono::seconds limit{0};
    RecordClock::time_point last_taken{};
};

// Made by the first record= item and never destroyed: the end of the
// program finishes it after the static objects may have gone.
Recording* g_recording = nullptr;
ShownFrameFn g_source = nullptr;

void lose(const Recording& r, const std::string& why) {
    report_lost(LostOutputKind::Recording, "Recording " + r.path + " not written: " + why);
}

void lose(const Recording& r) { lose(r, r.gif.error()); }

void finish(Recording& r) {
    if (r.gif.recording() && !r.gif.finish(RecordClock::now())) lose(r);
}

void at_program_end() {
    if (g_recording) finish(*g_recording);
}

}  // namespace

void set_recording_source(ShownFrameFn source) { g_source = source; }

bool start_recording(const std::string& path, const std::string& driver_file) {
    if (!g_recording) g_recording = new Recording;
    Recording& r = *g_recording;
    r.path = path;
    r.last_taken = {};
    dos::add_end_hook(at_program_end);
    if (same_output(path, driver_file)) {  // the finished recording would replace it
        r.gif.abandon();
        lose(r, "it is the driver file in use");
        return false;
    }
    if (r.gif.start(path, r.limit)) return true;
    lose(r);
    return false;
}

std::string recording_file() {
    return g_recording && g_recording->gif.recording() ? g_recording->path : std::string();
}

void set_recording_limit(int seconds) {
    if (!g_recording) g_recording = new Recording;
    g_recording->limit = std::chrono::seconds(seconds);
    g_recording->gif.set_limit(g_recording->limit);
}

void recording_sync_point(bool poll) {
    if (!g_recording || !g_recording->gif.recording()) return;
    Recording& r = *g_recording;
    RecordedFrame shown;
    if (!g_source || !g_source(shown)) return;
    const auto now = RecordClock::now();
    if (poll && now - r.last_taken < kPollGap) return;
    r.last_taken = now;
    shown.time = now;
    if (!r.gif.frame(shown)) lose(r);
}

void recording_graphics_closed() {
    if (g_recording && g_recording->gif.has_frames()) finish(*g_recording);
}

}  // namespace graph::detail
