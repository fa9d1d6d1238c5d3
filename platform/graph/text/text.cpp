// The text operations. Settings are checked whole before any is taken, so a
// bad call changes nothing; measuring and drawing go through layout.h.
//
// Choices the interface leaves open:
// - Unknown directions, sizes (0..10 are valid), justifications and negative
//   font numbers give -11; a font number with no font registered gives -14.
// - setusercharsize takes factors 1..32767 each (others -11). Size 0 applies
//   them to the bitmap font too.
// - Right and bottom justification put the box's last column or row on the
//   point, centre puts its middle there (for an even size, the column right
//   of the middle).
// - Drawing needs open graphics (-1 otherwise); in a title mode outtext hands
//   its text over as the driver's settings and outtextxy draws nothing.
#include "../core.h"
#include "../driver/trace.h"
#include "draw.h"
#include "layout.h"

#include <climits>

namespace graph {

namespace {

using detail::S;
namespace trace = detail::trace;

bool title_mode() {
    const detail::State& s = S();
    return s.open && s.mode >= 0 && static_cast<std::size_t>(s.mode) < s.driver.modes.size() &&
           s.driver.modes[static_cast<std::size_t>(s.mode)].title;
}

int clamp_int(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

void settextstyle(int font, int direction, int charsize) {
    int err = 0;
    if (font < 0 || direction < 0 || direction > 1 || charsize < 0 || charsize > 10) err = -11;
    else if (font > 0 && !detail::stroked_font(font)) err = -14;
    if (err) detail::fail(err);
    else {
        TextSettings& t = S().text;
        t.font = font;
        t.direction = direction;
        t.charsize = charsize;
    }
    if (trace::on()) trace::Line("settextstyle").arg(font).arg(direction).arg(charsize);
}

void settextjustify(int horiz, int vert) {
    if (horiz < 0 || horiz > 2 || vert < 0 || vert > 2) detail::fail(-11);
    else {
        S().text.horiz = horiz;
        S().text.vert = vert;
    }
    if (trace::on()) trace::Line("settextjustify").arg(horiz).arg(vert);
}

void setusercharsize(int mult_x, int div_x, int mult_y, int div_y) {
    constexpr int kMax = 32767;
    const auto ok = [](int v) { return v >= 1 && v <= kMax; };
    if (!ok(mult_x) || !ok(div_x) || !ok(mult_y) || !ok(div_y)) detail::fail(-11);
    else {
        detail::State& s = S();
        s.user_mx = mult_x;
        s.user_dx = div_x;
        s.user_my = mult_y;
        s.user_dy = div_y;
    }
    if (trace::on()) trace::Line("setusercharsize").arg(mult_x).arg(div_x).arg(mult_y).arg(div_y);
}

TextSettings gettextsettings() {
    const TextSettings t = S().text;
    if (trace::on())
        trace::Line("gettextsettings").ret_record({t.font, t.direction, t.charsize, t.horiz, t.vert});
    return t;
}

int textwidth(std::string_view text) {
    const int w = clamp_int(detail::current_style().width(text));
    if (trace::on()) trace::Line("textwidth").arg(text).ret(w);
    return w;
}

int textheight(std::string_view text) {
    const int h = clamp_int(detail::current_style().height());
    if (trace::on()) trace::Line("textheight").arg(text).ret(h);
    return h;
}

void outtext(std::string_view text) {
    detail::State& s = S();
    if (title_mode()) {
        // The settings may switch the trace on; the call that carries them
        // is traced only when tracing was on before it.
        const bool traced = trace::on();
        detail::take_settings_text(text);
        if (traced && trace::on()) trace::Line("outtext").arg(text);
        return;
    }
    if (!s.open) detail::fail(-1);
    else {
        detail::draw_text(s.cpx, s.cpy, text);
        if (s.text.direction == static_cast<int>(detail::Direction::Horizontal) &&
            s.text.horiz == static_cast<int>(detail::HorizJustify::Left))
            s.cpx = clamp_int(static_cast<std::int64_t>(s.cpx) + detail::current_style().width(text));
    }
    if (trace::on()) trace::Line("outtext").arg(text);
}

void outtextxy(int x, int y, std::string_view text) {
    if (!S().open) detail::fail(-1);
    else if (!title_mode()) detail::draw_text(x, y, text);
    if (trace::on()) trace::Line("outtextxy").arg(x).arg(y).arg(text);
}

}  // namespace graph
