// Text: styles, justification and drawing.
#include "classic.h"

using classic::given;

void settextstyle(int font, int direction, int charsize) { graph::settextstyle(font, direction, charsize); }
void settextjustify(int horiz, int vert) { graph::settextjustify(horiz, vert); }
void setusercharsize(int multx, int divx, int multy, int divy) { graph::setusercharsize(multx, divx, multy, divy); }

// Fills the record with a snapshot: later calls of settextstyle or settextjustify do not change a
// record already filled.
void gettextsettings(struct textsettingstype* texttypeinfo) {
    if (!given(texttypeinfo)) return;
    const graph::TextSettings t = graph::gettextsettings();
    *texttypeinfo = {t.font, t.direction, t.charsize, t.horiz, t.vert};
}

// A null text draws nothing and leaves grError pending, as in outtextxy.
void outtext(const char* textstring) {
    if (given(textstring)) graph::outtext(textstring);
}

void outtextxy(int x, int y, const char* textstring) {
    if (given(textstring)) graph::outtextxy(x, y, textstring);
}

// A null text measures 0, as in textheight, so a caller adding up widths carries on; the pending
// grError is what marks the mistake.
int textwidth(const char* textstring) { return given(textstring) ? graph::textwidth(textstring) : 0; }
int textheight(const char* textstring) { return given(textstring) ? graph::textheight(textstring) : 0; }
