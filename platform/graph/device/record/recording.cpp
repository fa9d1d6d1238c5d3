#include "recording.h"

#include "../../core.h"
#include "gif_recorder.h"

#include "console.h"
#include "dos.h"

#include <sys/stat.h>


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

void lose(const Recording& r, const std::string& why) {
    S().lost.recording = true;
    report("Recording " + r.path + " not written: " + why);
}

void lose(const Recording& r) { lose(r, r.gif.error()); }

// The recording would replace the file when it is finished.
bool is_driver_file(const std::string& path) {
    const std::string& driver = S().driver_file;
    struct stat a {}, b {};
    return !driver.empty() && ::stat(path.c_str(), &a) == 0 && ::stat(driver.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void finish(Recording& r) {
    if (r.gif.recording() && !r.gif.finish(RecordClock::now())) lose(r);
}

void at_program_end() {
    if (g_recording) finish(*g_recording);
}

void at_console_sync(bool poll) { recording_sync_point(poll); }

}  // namespace

bool start_recording(const std::string& path) {
    if (!g_recording) g_recording = new Recording;
    Recording& r = *g_recording;
    r.path = path;
    r.last_taken = {};
    console::set_sync_hook(at_console_sync);
    dos::add_end_hook(at_program_end);
    if (is_driver_file(path)) {
        r.gif.abandon();
        lose(r, "it is the driver file in use");
        return false;
    }
    if (r.gif.start(path, r.limit)) return true;
    lose(r);
    return false;
}

void set_recording_limit(int seconds) {
    if (!g_recording) g_recording = new Recording;
    g_recording->limit = std::chrono::seconds(seconds);
    g_recording->gif.set_limit(g_recording->limit);
}

void recording_sync_point(bool poll) {
    if (!g_recording || !g_recording->gif.recording()) return;
    Recording& r = *g_recording;
    const State& s = S();
    // Nothing is shown in the title mode or on the text screen.
    if (!s.open || s.in_text_mode || in_title_mode() || s.pages.empty()) return;
    const auto now = RecordClock::now();
    if (poll && now - r.last_taken < kPollGap) return;
    r.last_taken = now;
    const auto v = static_cast<std::size_t>(s.visual);
    std::array<Rgb, 256> rgb;
    visible_colours(rgb);
    const RecordedFrame f{v < s.pages.size() ? s.pages[v].pixels : nullptr,
                          s.width, s.height, static_cast<std::size_t>(s.width), s.colours, &rgb, now};
    if (!r.gif.frame(f)) lose(r);
}

void recording_graphics_closed() {
    if (g_recording && g_recording->gif.has_frames()) finish(*g_recording);
}

}  // namespace graph::detail
