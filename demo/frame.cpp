// The page frame that every demonstration page shares: heading, frame,
// drawing viewport, status bar, the pacing prompt and the printer log.
#include "kaleido.h"

#include "console.h"
#include "dos.h"
#include "graph.h"

#include <cctype>

namespace {

// The height of "M" in the default font, measured after the style is set to
// font 0, horizontal, size 1.
std::int16_t TextLineHeight() {
    return static_cast<std::int16_t>(graph::textheight("M"));
}

void SetFrameTextStyle() {
    graph::settextstyle(0, 0, 1);
    graph::settextjustify(1, 2);
}

void SetDrawingViewPort(std::int16_t th) {
    graph::setviewport(1, th + 5, MaxX - 1, MaxY - (th + 5), true);
}

void Log(std::string_view text) {
    if (!PrinterMode) return;
    dos::write(1, text);
    dos::flush(1);
}

// A key code, with an extended key taken by its second code.
int ReadKeyCode() {
    int code = console::readkey();
    if (code == 0) code = console::readkey();
    return code;
}

}  // namespace

std::string IntToText(std::int32_t n) {
    return std::to_string(n);
}

std::int16_t RandomColor() {
    return static_cast<std::int16_t>(Random(static_cast<std::uint16_t>(MaxColor)) + 1);
}

void SelectMaxColor() {
    graph::setcolor(MaxColor);
}

void FullScreenViewPort() {
    graph::setviewport(0, 0, MaxX, MaxY, true);
}

void DrawViewFrame() {
    SelectMaxColor();
    graph::setlinestyle(0, 0, 1);
    const graph::ViewPort vp = graph::getviewsettings();
    graph::rectangle(0, 0, static_cast<std::int16_t>(vp.x2 - vp.x1),
                     static_cast<std::int16_t>(vp.y2 - vp.y1));
}

void OpenDemoWindow(std::string_view title) {
    const std::string heading = ShortText(title);
    SelectMaxColor();
    graph::cleardevice();
    SetFrameTextStyle();
    FullScreenViewPort();
    graph::outtextxy(MaxX / 2, 2, heading);
    const std::int16_t th = TextLineHeight();
    graph::setviewport(0, th + 4, MaxX, MaxY - (th + 4), true);
    DrawViewFrame();
    SetDrawingViewPort(th);
    Log("\"" + heading + "\" ");
}

void ShowStatusLine(std::string_view text) {
    FullScreenViewPort();
    SelectMaxColor();
    SetFrameTextStyle();
    graph::setlinestyle(0, 0, 1);
    graph::setfillstyle(0, 0);
    const std::int16_t th = TextLineHeight();
    graph::bar(0, MaxY - (th + 4), MaxX, MaxY);
    graph::rectangle(0, MaxY - (th + 4), MaxX, MaxY);
    graph::outtextxy(MaxX / 2, MaxY - (th + 2), ShortText(text));
    SetDrawingViewPort(th);
}

void GetAspectFactors(std::uint16_t& Xasp, std::uint16_t& Yasp) {
    int xasp = 0, yasp = 0;
    graph::getaspectratio(xasp, yasp);
    Xasp = static_cast<std::uint16_t>(xasp);
    Yasp = static_cast<std::uint16_t>(yasp);
    if (Xasp == 0 || Yasp == 0) Xasp = Yasp = 1;
}

void PassMark() {
    Log(".");
}

void WaitForNextPage() {
    Log("READY ");
    ShowStatusLine("Esc aborts or press a key ...");
    int code;
    for (;;) {
        code = ReadKeyCode();
        const int upper = std::toupper(static_cast<unsigned char>(code));
        if (upper != 'A' && upper != 'V') break;
        // A page key takes one more key code; only a digit 0..7 selects a
        // page. That code is read alone: after an extended key's 0 its second
        // code stays queued and is the next key the wait reads.
        const int digit = console::readkey();
        if (digit < '0' || digit > '7') continue;
        if (upper == 'A')
            graph::setactivepage(digit - '0');
        else
            graph::setvisualpage(digit - '0');
    }
    if (code == 27) {
        Log("ABORTED.\n");
        dos::flush(1);
        dos::halt(0);
    }
    if (PrinterMode) {
        if (code == 9) {
            const int maxX = graph::getmaxx();  // asked in this order
            const int maxY = graph::getmaxy();
            graph::setviewport(0, 0, maxX, maxY, false);
            graph::clearviewport();
            dos::write(1, "SKIPPED.\n");
        } else {
            dos::write(1, "PRINTING.\n");
        }
        dos::flush(1);
    }
    graph::cleardevice();
}
