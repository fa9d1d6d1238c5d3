#include "gif_recorder.h"

#include "../output/output_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace graph::detail {
namespace {

constexpr long long kMinDelay = 2;       // hundredths of a second
constexpr long long kMaxDelay = 65535;   // the format's 16 bits
constexpr int kMaxSide = 65535;
constexpr std::size_t kFlushAt = std::size_t{1} << 16;

// The screen colour of every index, as 0xRRGGBB; zero past the table.
using Lut = std::array<std::uint32_t, 256>;

// Clamps, then rounds up to a power of two: 1 gives 2, 5 gives 8, 200 gives 256. giflib accepts
// only such sizes for a colour map, and capture() relies on it to use size - 1 as a bit mask.
int table_size(int colours) {
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::clamp(colours, 2, 256))));
}

struct Picture {
    std::vector<std::uint8_t> pixels;  // width * height indices, each below size
    Lut lut{};
    int size = 0;  // entries of its colour table
};

// Inclusive; empty while x2 < x1.
struct Box {
    int x1, y1, x2, y2;
    bool empty() const { return x2 < x1; }
};

void capture(const RecordedFrame& f, Picture& into) {
    const std::size_t w = static_cast<std::size_t>(f.width);
    into.pixels.resize(w * static_cast<std::size_t>(f.height));
    RgbTable rgb;
    // A true-colour frame comes with a table of its own colours.
    const int colours = copy_indexed(f, into.pixels.data(), rgb);
    into.size = table_size(f.pixel_bytes == 4 ? std::max(colours, 2) : f.colours);
    const auto mask = static_cast<std::uint8_t>(into.size - 1);
    for (std::uint8_t& v : into.pixels) v &= mask;
    into.lut.fill(0);
    if (!f.rgb && f.pixel_bytes == 1) return;
    for (int i = 0; i < into.size; ++i) {
        const auto& c = rgb[static_cast<std::size_t>(i)];
        into.lut[static_cast<std::size_t>(i)] = (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    }
}

// The pixels whose colour on screen differs between the two pictures: with
// other colours, pixels that kept their value may look different all the same.
Box changed_box(const Picture& a, const Picture& b, int width, int height) {
    const bool same_colours = a.lut == b.lut;
    // Starts inside out, so the first differing row sets all four sides through min and max, and
    // the box stays empty() if no row differs. Changes at (3, 2) and (7, 5) alone give 3, 2, 7, 5.
    Box box{width, height, -1, -1};
    const std::size_t w = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* ra = a.pixels.data() + static_cast<std::size_t>(y) * w;
        const std::uint8_t* rb = b.pixels.data() + static_cast<std::size_t>(y) * w;
        // Equal bytes prove equal colours only when both tables agree, so the quick row test
        // depends on same_colours.
        if (same_colours && std::memcmp(ra, rb, w) == 0) continue;
        // Two values may show one colour: only the colour counts.
        const auto differs = [&](int x) { return a.lut[ra[x]] != b.lut[rb[x]]; };
        int left = 0;
        while (left < width && !differs(left)) ++left;
        if (left == width) continue;
        // The scan from the right can stop at left without testing it, because that pixel is known
        // to differ.
        int right = width - 1;
        while (right > left && !differs(right)) --right;
        box.x1 = std::min(box.x1, left);
        box.x2 = std::max(box.x2, right);
        box.y1 = std::min(box.y1, y);
        box.y2 = y;
    }
    return box;
}

// Both pictures must have the same dimensions, which frame() ensures by turning away other sizes
// once started. A change to a table entry that no pixel uses counts as no change.
bool looks_the_same(const Picture& a, const Picture& b) {
    if (a.lut == b.lut && a.pixels == b.pixels) return true;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        if (a.lut[a.pixels[i]] != b.lut[b.pixels[i]]) return false;
    return true;
}

struct MapDeleter {
    void operator()(ColorMapObject* m) const { GifFreeMapObject(m); }
};
using Map = std::unique_ptr<ColorMapObject, MapDeleter>;

// Unpacks each colour by keeping the low byte of a shift: 0x123456 becomes 0x12, 0x34, 0x56. The
// result is null when giflib cannot allocate it. giflib copies the map it is given, so the
// caller's Map may be freed once the call that uses it returns.
Map make_map(const Picture& p) {
    GifColorType colours[256];
    for (int i = 0; i < p.size; ++i) {
        const std::uint32_t c = p.lut[static_cast<std::size_t>(i)];
        colours[i] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)};
    }
    return Map(GifMakeMapObject(p.size, colours));
}

}  // namespace

struct GifRecorder::Impl {
    OutputFile file;
    GifFileType* gif = nullptr;
    std::vector<GifByteType> out;  // written to the file in large blocks
    std::string out_error;         // why the file took no more
    bool discarding = false;       // giflib's last bytes of an abandoned file go nowhere
    std::string error;

    bool active = false;
    bool started = false;  // the first frame fixed the size and the global colours
    std::chrono::milliseconds limit{};
    RecordClock::time_point t0{};
    int width = 0, height = 0;
    Lut global{};
    int global_size = 0;
    // These three trade contents by swap, not by copy, so their pixel storage is reused from frame
    // to frame.
    Picture shown;     // the screen as the file leaves it
    Picture pending;   // the picture waiting for its delay
    Picture incoming;
    bool has_shown = false, has_pending = false;
    long long pending_cs = 0;  // when the pending picture came, from t0
    int written = 0;
    std::vector<GifPixelType> line;

    // giflib's write callback; UserData is the Impl passed to EGifOpen. A return below n tells
    // giflib the write failed. Success may mean only that the bytes are buffered, so a disk error
    // can surface in a later call or in finish().
    static int put(GifFileType* g, const GifByteType* bytes, int n) {
        auto* self = static_cast<Impl*>(g->UserData);
        if (self->discarding) return n;
        self->out.insert(self->out.end(), bytes, bytes + n);
        if (self->out.size() >= kFlushAt && !self->flush()) return 0;
        return n;
    }

    // The first failure sticks: out_error stays set until start() clears it, and until then
    // further calls return false without touching the file.
    bool flush() {
        if (!out_error.empty()) return false;
        std::string why;
        const bool ok = out.empty() || file.write(out.data(), out.size(), why);
        out.clear();
        if (!ok) out_error = why.empty() ? "write failed" : why;
        return ok;
    }

    void close_gif() {
        if (!gif) return;
        // Closing makes giflib write its trailer through put(), and those bytes must not reach a
        // file that is about to be dropped.
        discarding = true;
        EGifCloseFile(gif, nullptr);
        discarding = false;
        gif = nullptr;
    }

    // Returns false so callers can end with it. The message is kept from being empty because
    // frame() and finish() report an inactive recorder as successful when error is empty.
    bool fail(const std::string& why) {
        error = why.empty() ? "write failed" : why;
        close_gif();
        file.discard();
        active = false;
        return false;
    }

    bool check(int rc) {
        if (rc != GIF_ERROR) return true;
        // out_error holds the system's reason, which says more than giflib's general write error,
        // so it wins when set.
        return fail(!out_error.empty() ? out_error : GifErrorString(gif ? gif->Error : E_GIF_ERR_WRITE_FAILED));
    }

    long long centis(RecordClock::time_point t) const {
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t - t0).count();
        // Rounds to the nearest hundredth, and times before t0 count as 0. Frames at 33, 67 and
        // 100 ms land on 3, 7 and 10, giving delays of 3, 4 and 3 that still sum to 10.
        return ns <= 0 ? 0 : (ns + 5'000'000) / 10'000'000;
    }

    bool begin(const RecordedFrame& f, const Picture& first) {
        width = f.width;
        height = f.height;
        t0 = f.time;
        global = first.lut;
        global_size = first.size;
        int err = 0;
        gif = EGifOpen(this, &Impl::put, &err);
        if (!gif) return fail(GifErrorString(err));
        // Extensions need the 89a version, and it must be chosen before the screen descriptor,
        // which writes the file header.
        EGifSetGifVersion(gif, true);
        const Map map = make_map(first);
        if (!map) return fail("out of memory");
        if (!check(EGifPutScreenDesc(gif, width, height, 8, 0, map.get()))) return false;
        // The application extension that players read as "loop for ever".
        static const GifByteType kLoopForEver[3] = {1, 0, 0};
        // The chain must stop at the first failure: check() closes the file and sets gif to null,
        // so no later call may use it.
        return check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE)) &&
               check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0")) &&
               check(EGifPutExtensionBlock(gif, 3, kLoopForEver)) && check(EGifPutExtensionTrailer(gif));
    }

    bool put_image(const Picture& p, const Box& box, long long delay, const ColorMapObject* map) {
        GraphicsControlBlock gcb{};
        // Leaving each image in place is what lets the next one hold just its changed box.
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        gcb.DelayTime = static_cast<int>(delay);
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const std::size_t n = EGifGCBToExtension(&gcb, ext);
        // The control block applies to the image that follows it, so it has to precede the image
        // descriptor.
        if (!check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext))) return false;
        // giflib forgets, without freeing, the last frame's own colour table
        // when a frame has none.
        if (!map && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        const int w = box.x2 - box.x1 + 1, h = box.y2 - box.y1 + 1;
        if (!check(EGifPutImageDesc(gif, box.x1, box.y1, w, h, false, map))) return false;
        line.resize(static_cast<std::size_t>(w));
        for (int y = box.y1; y <= box.y2; ++y) {
            const std::uint8_t* row = p.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            // The row offset uses the full picture width while only the box's columns are copied.
            // The copy is needed because EGifPutLine takes a writable buffer and p is const.
            std::copy(row + box.x1, row + box.x2 + 1, line.begin());
            if (!check(EGifPutLine(gif, line.data(), w))) return false;
        }
        ++written;
        return true;
    }

    // Writes p for `delay` hundredths (at least kMinDelay); p becomes what
    // the screen shows.
    bool emit(Picture& p, long long delay) {
        Box box = has_shown ? changed_box(shown, p, width, height) : Box{0, 0, width - 1, height - 1};
        // Nothing changed on screen (a merge came back to the picture before):
        // one pixel as it is carries the time.
        if (box.empty()) box = {0, 0, 0, 0};
        Map map;
        // A null map means the global table serves. Only the first p.size entries are compared, as
        // the sizes are already known to match.
        if (p.size != global_size || !std::equal(p.lut.begin(), p.lut.begin() + p.size, global.begin())) {
            map = make_map(p);
            if (!map) return fail("out of memory");
        }
        // Longer than the format's delay can say: the same pixel again
        // carries the rest, and no piece is too short for players.
        long long left = delay;
        const auto next_piece = [&left] {
            long long piece = std::min(left, kMaxDelay);
            // Shortens this piece when the rest would be under the minimum: a delay of 65536
            // splits into 65533 and 3, not 65535 and 1. A delay of 65537 splits into 65535 and 2.
            if (left - piece > 0 && left - piece < kMinDelay) piece -= kMinDelay;
            left -= piece;
            return piece;
        };
        if (!put_image(p, box, next_piece(), map.get())) return false;
        while (left > 0)
            if (!put_image(p, Box{0, 0, 0, 0}, next_piece(), map.get())) return false;
        // Must follow the writes, since changed_box() reads the old shown. Afterwards p holds that
        // older picture, which callers treat as scratch space.
        std::swap(shown, p);
        has_shown = true;
        return true;
    }
};

GifRecorder::GifRecorder() : impl_(std::make_unique<Impl>()) {}

GifRecorder::~GifRecorder() { abandon(); }

bool GifRecorder::start(const std::string& path, std::chrono::milliseconds limit) {
    abandon();
    Impl& m = *impl_;
    m.error.clear();
    m.out.clear();
    m.out_error.clear();
    m.started = m.has_shown = m.has_pending = false;
    m.written = 0;
    m.limit = limit;
    std::string why;
    if (!m.file.open(path, why)) {
        m.error = why;
        return false;
    }
    m.active = true;
    return true;
}

void GifRecorder::set_limit(std::chrono::milliseconds limit) { impl_->limit = limit; }

bool GifRecorder::frame(const RecordedFrame& f) {
    Impl& m = *impl_;
    // True when idle or finished, false after a failure, so a caller that keeps feeding frames
    // still learns of it.
    if (!m.active) return m.error.empty();
    if (f.width < 1 || f.height < 1 || f.width > kMaxSide || f.height > kMaxSide ||
        (f.pixels && f.stride < static_cast<std::size_t>(f.width)))
        return true;
    if (m.started && (f.width != m.width || f.height != m.height)) return true;
    // A frame exactly at the limit is still taken; a later one is dropped and ends the recording
    // at the limit itself.
    if (m.started && m.limit.count() > 0 && f.time - m.t0 > m.limit) return finish(m.t0 + m.limit);

    capture(f, m.incoming);
    if (!m.started) {
        if (!m.begin(f, m.incoming)) return false;
        m.started = true;
        // The first frame writes only the header; its image waits here because its delay is not
        // yet known.
        std::swap(m.pending, m.incoming);
        m.pending_cs = 0;
        m.has_pending = true;
        return true;
    }
    // pending_cs stays as it is, so the waiting picture goes on gathering time.
    if (looks_the_same(m.pending, m.incoming)) return true;
    const long long cs = m.centis(f.time);
    // With pending_cs at 10, a change at 11 only replaces the waiting picture and leaves
    // pending_cs at 10. If the next change comes at 13, that replacement is written with a delay
    // of 3.
    if (cs - m.pending_cs >= kMinDelay) {
        if (!m.emit(m.pending, cs - m.pending_cs)) return false;
        m.pending_cs = cs;
    }
    // Merged or next: the later picture is the one shown from pending_cs.
    std::swap(m.pending, m.incoming);
    return true;
}

bool GifRecorder::finish(RecordClock::time_point end) {
    Impl& m = *impl_;
    if (!m.active) return m.error.empty();
    if (!m.started) {
        m.file.discard();
        m.active = false;
        return true;
    }
    if (m.limit.count() > 0) end = std::min(end, m.t0 + m.limit);
    if (m.has_pending) {
        m.has_pending = false;
        // The floor covers an end at or before the last change, where the difference would be zero
        // or negative.
        if (!m.emit(m.pending, std::max(kMinDelay, m.centis(end) - m.pending_cs))) return false;
    }
    GifFileType* gif = m.gif;
    // Cleared before closing so that fail() does not close the same handle a second time.
    m.gif = nullptr;
    int err = 0;
    if (EGifCloseFile(gif, &err) == GIF_ERROR) return m.fail(GifErrorString(err));
    // The order matters: closing adds the trailer to out, this flush sends it to the file, and
    // only then may place() give the file its final name.
    if (!m.flush()) return m.fail(m.out_error);
    std::string why;
    if (!m.file.place(why)) return m.fail(why);
    m.active = false;
    return true;
}

// Leaves error alone, so an earlier failure can still be read afterwards.
void GifRecorder::abandon() {
    Impl& m = *impl_;
    m.close_gif();
    m.file.discard();
    m.active = false;
    m.has_pending = false;
}

bool GifRecorder::recording() const { return impl_->active; }
// started stays set after finish(), so active is tested as well.
bool GifRecorder::has_frames() const { return impl_->active && impl_->started; }
const std::string& GifRecorder::error() const { return impl_->error; }
// Counts images, so a long delay split by emit() adds more than one.
int GifRecorder::frames_written() const { return impl_->written; }

}  // namespace graph::detail
