// The text family: the text operations. Settings are checked whole before any is
// taken, so a bad call changes nothing; measuring and drawing go through
// text/layout.h.
//
// Choices the interface leaves open:
// - Unknown directions, sizes (0..10 are valid), justifications and negative
//   font numbers give -11; a font number above 10 with no font registered
//   gives -14 (1..10 are built in).
// - setusercharsize takes factors 1..32767 each (others -11). Size 0 applies
//   them to the bitmap font too.
// - Right and bottom justification put the box's last column or row on the
//   point, centre puts its middle there (for an even size, the column right
//   of the middle).
// - installuserfont gives -8 for a file that cannot be opened or read (a
//   folder too), -13 for one that reads but holds no font, however large.
// - Drawing needs open graphics (-1 otherwise); in a title mode outtext hands
//   its text over as the driver's settings and outtextxy draws nothing.
#include "entry.h"

#include "../driver/trace.h"
#include "../text/draw.h"
#include "../text/stroke_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace graph {

using namespace detail;

namespace {

int clamp_int(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// Draws at viewport point (x, y) in the current style, colour and
// justification. Only while graphics is open.
void draw_at(Context& ctx, int x, int y, std::string_view text) {
    const Style st = text_style(ctx);
    const Origin o = origin(ctx);
    const Placement p = place(st, o.x + x, o.y + y, text, ctx.draw.text().horiz, ctx.draw.text().vert);
    if (with_canvas(ctx, [&](const auto& c) { return draw_text(c, st, p, text, pen_colour(ctx)); })) ctx.pixels_changed();
}

// What reading a font file gave.
enum class FontFile { Read, Unreadable, TooLarge };

// Reads a whole font file. Reading stops one byte past the largest font the
// format can describe, so a huge file costs no more than that and is then
// known not to be a font.
FontFile read_font_file(const std::string& file, std::vector<std::uint8_t>& out) {
    constexpr std::size_t kMaxFontFile = kStrokeHeader + 3 * 256 + 0xFFFF;
    // Without waiting for a writer: a FIFO or a device is no font file, and
    // opening one must not hang the program.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0) return FontFile::Unreadable;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FontFile::Unreadable;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return FontFile::Unreadable;
    }
    out.clear();
    std::uint8_t buf[8192];
    FontFile got = FontFile::Read;
    for (;;) {
        const std::size_t room = kMaxFontFile + 1 - out.size();
        const std::size_t n = std::fread(buf, 1, std::min(sizeof buf, room), f);
        out.insert(out.end(), buf, buf + n);
        if (out.size() > kMaxFontFile) { got = FontFile::TooLarge; break; }
        if (n == 0) {
            if (std::ferror(f)) got = FontFile::Unreadable;
            break;
        }
    }
    std::fclose(f);
    return got;
}

}  // namespace

int registerfarbgifont(std::span<const std::uint8_t> font) {
    Context& ctx = context();
    const int number = ctx.registry.register_font(font);
    if (number < 0) ctx.registry.fail(number);
    // The bytes are traced by count: the data itself would swamp the trace.
    if (trace::on()) trace::Line("registerfarbgifont").arg(static_cast<long long>(font.size())).ret(number);
    return number;
}

int installuserfont(std::string_view file) {
    Context& ctx = context();
    const std::string path(file);
    std::vector<std::uint8_t> data;
    int number;
    const FontFile got = path.empty() ? FontFile::Unreadable : read_font_file(path, data);
    if (got == FontFile::Unreadable) {
        ctx.registry.set_missing_font(path);
        number = grFontNotFound;
    } else if (got == FontFile::TooLarge) {
        number = grInvalidFont;
    } else {
        number = ctx.registry.register_font(data);
    }
    if (number < 0) ctx.registry.fail(number);
    if (trace::on()) trace::Line("installuserfont").arg(file).ret(number);
    return number;
}

void settextstyle(int font, int direction, int charsize) {
    Context& ctx = context();
    int err = grOk;
    if (font < 0 || direction < 0 || direction > number(Direction::Vertical) || charsize < 0 || charsize > 10)
        err = grError;
    else if (font > 0 && !ctx.registry.font(font))
        err = grInvalidFontNum;
    if (err) ctx.registry.fail(err);
    else ctx.draw.set_text_style(font, static_cast<Direction>(direction), charsize);
    if (trace::on()) trace::Line("settextstyle").arg(font).arg(direction).arg(charsize);
}

void settextjustify(int horiz, int vert) {
    Context& ctx = context();
    if (horiz < 0 || horiz > number(HorizJustify::Right) || vert < 0 || vert > number(VertJustify::Top))
        ctx.registry.fail(grError);
    else
        ctx.draw.set_text_justify(static_cast<HorizJustify>(horiz), static_cast<VertJustify>(vert));
    if (trace::on()) trace::Line("settextjustify").arg(horiz).arg(vert);
}

void setusercharsize(int mult_x, int div_x, int mult_y, int div_y) {
    constexpr int kMax = 32767;
    const auto ok = [](int v) { return v >= 1 && v <= kMax; };
    Context& ctx = context();
    if (!ok(mult_x) || !ok(div_x) || !ok(mult_y) || !ok(div_y)) ctx.registry.fail(grError);
    else ctx.draw.set_user_char_size({mult_x, div_x, mult_y, div_y});
    if (trace::on()) trace::Line("setusercharsize").arg(mult_x).arg(div_x).arg(mult_y).arg(div_y);
}

TextSettings gettextsettings() {
    const TextStyle& t = context().draw.text();
    const TextSettings v{t.font, number(t.direction), t.charsize, number(t.horiz), number(t.vert)};
    if (trace::on())
        trace::Line("gettextsettings").ret_record({v.font, v.direction, v.charsize, v.horiz, v.vert});
    return v;
}

int textwidth(std::string_view text) {
    const int w = clamp_int(text_style(context()).width(text));
    if (trace::on()) trace::Line("textwidth").arg(text).ret(w);
    return w;
}

int textheight(std::string_view text) {
    const int h = clamp_int(text_style(context()).height());
    if (trace::on()) trace::Line("textheight").arg(text).ret(h);
    return h;
}

void outtext(std::string_view text) {
    Context& ctx = context();
    if (ctx.open_mode.in_title_mode()) {
        // The settings may switch the trace on; the call that carries them
        // is traced only when tracing was on before it.
        const bool traced = trace::on();
        ctx.registry.take_settings_text(text, ctx.open_mode.driver_name(), ctx.open_mode.driver().device,
                                        ctx.open_mode.driver_file());
        if (traced && trace::on()) trace::Line("outtext").arg(text);
        return;
    }
    if (graphics_open(ctx)) {
        draw_at(ctx, ctx.draw.x(), ctx.draw.y(), text);
        const TextStyle& t = ctx.draw.text();
        if (t.direction == Direction::Horizontal && t.horiz == HorizJustify::Left)
            ctx.draw.move_to(clamp_int(static_cast<std::int64_t>(ctx.draw.x()) + text_style(ctx).width(text)),
                             ctx.draw.y());
    }
    if (trace::on()) trace::Line("outtext").arg(text);
}

void outtextxy(int x, int y, std::string_view text) {
    Context& ctx = context();
    if (graphics_open(ctx) && !ctx.open_mode.in_title_mode()) draw_at(ctx, x, y, text);
    if (trace::on()) trace::Line("outtextxy").arg(x).arg(y).arg(text);
}

}  // namespace graph
