// The text operations. Settings are checked whole before any is taken, so a
// bad call changes nothing; measuring and drawing go through text/layout.h.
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
#include "entry.h"

#include "driver/trace.h"
#include "text/draw.h"
#include "text/layout.h"

#include <climits>

namespace graph {

using namespace detail;

namespace {

int clamp_int(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// The text style in force.
Style current_style() {
    const State& s = S();
    TextLook look;
    look.font = s.text.font == 0 ? nullptr : s.fonts.find(s.text.font);
    look.direction = s.text.direction;
    look.charsize = s.text.charsize;
    look.user_mx = s.user_mx;
    look.user_dx = s.user_dx;
    look.user_my = s.user_my;
    look.user_dy = s.user_dy;
    return resolve_style(look);
}

// Draws at viewport point (x, y) in the current style, colour and
// justification. Only while graphics is open.
void draw_at(int x, int y, std::string_view text) {
    const State& s = S();
    const Style st = current_style();
    const Origin o = origin();
    const Placement p = place(st, o.x + x, o.y + y, text, s.text.horiz, s.text.vert);
    if (draw_text(canvas(), st, p, text, static_cast<std::uint8_t>(s.color & s.colour_mask))) pixels_changed();
}

}  // namespace

int registerfarbgifont(std::span<const std::uint8_t> font) {
    const int number = S().fonts.add(font);
    if (number < 0) fail(number);
    // The bytes are traced by count: the data itself would swamp the trace.
    if (trace::on()) trace::Line("registerfarbgifont").arg(static_cast<long long>(font.size())).ret(number);
    return number;
}

void settextstyle(int font, int direction, int charsize) {
    int err = grOk;
    if (font < 0 || direction < 0 || direction > number(Direction::Vertical) || charsize < 0 || charsize > 10)
        err = grError;
    else if (font > 0 && !S().fonts.find(font)) err = grInvalidFontNum;
    if (err) fail(err);
    else {
        TextStyle& t = S().text;
        t.font = font;
        t.direction = static_cast<Direction>(direction);
        t.charsize = charsize;
    }
    if (trace::on()) trace::Line("settextstyle").arg(font).arg(direction).arg(charsize);
}

void settextjustify(int horiz, int vert) {
    if (horiz < 0 || horiz > number(HorizJustify::Right) || vert < 0 || vert > number(VertJustify::Top)) {
        fail(grError);
    } else {
        S().text.horiz = static_cast<HorizJustify>(horiz);
        S().text.vert = static_cast<VertJustify>(vert);
    }
    if (trace::on()) trace::Line("settextjustify").arg(horiz).arg(vert);
}

void setusercharsize(int mult_x, int div_x, int mult_y, int div_y) {
    constexpr int kMax = 32767;
    const auto ok = [](int v) { return v >= 1 && v <= kMax; };
    if (!ok(mult_x) || !ok(div_x) || !ok(mult_y) || !ok(div_y)) fail(grError);
    else {
        State& s = S();
        s.user_mx = mult_x;
        s.user_dx = div_x;
        s.user_my = mult_y;
        s.user_dy = div_y;
    }
    if (trace::on()) trace::Line("setusercharsize").arg(mult_x).arg(div_x).arg(mult_y).arg(div_y);
}

TextSettings gettextsettings() {
    const TextStyle& t = S().text;
    const TextSettings v{t.font, number(t.direction), t.charsize, number(t.horiz), number(t.vert)};
    if (trace::on())
        trace::Line("gettextsettings").ret_record({v.font, v.direction, v.charsize, v.horiz, v.vert});
    return v;
}

int textwidth(std::string_view text) {
    const int w = clamp_int(current_style().width(text));
    if (trace::on()) trace::Line("textwidth").arg(text).ret(w);
    return w;
}

int textheight(std::string_view text) {
    const int h = clamp_int(current_style().height());
    if (trace::on()) trace::Line("textheight").arg(text).ret(h);
    return h;
}

void outtext(std::string_view text) {
    State& s = S();
    if (in_title_mode()) {
        // The settings may switch the trace on; the call that carries them
        // is traced only when tracing was on before it.
        const bool traced = trace::on();
        take_settings_text(text);
        if (traced && trace::on()) trace::Line("outtext").arg(text);
        return;
    }
    if (graphics_open()) {
        draw_at(s.cpx, s.cpy, text);
        if (s.text.direction == Direction::Horizontal && s.text.horiz == HorizJustify::Left)
            s.cpx = clamp_int(static_cast<std::int64_t>(s.cpx) + current_style().width(text));
    }
    if (trace::on()) trace::Line("outtext").arg(text);
}

void outtextxy(int x, int y, std::string_view text) {
    if (graphics_open() && !in_title_mode()) draw_at(x, y, text);
    if (trace::on()) trace::Line("outtextxy").arg(x).arg(y).arg(text);
}

}  // namespace graph
