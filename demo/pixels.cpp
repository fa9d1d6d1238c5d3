// The pixel pages: random pixels sprinkled and taken back by replaying the
// generator, and a saved image moved about over stars by exclusive-or.
#include "kaleido.h"
#include "pages.h"

#include "console.h"
#include "dos.h"
#include "graph.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using std::int16_t;
using std::uint16_t;

namespace {

// The image buffer lives here rather than on the page's stack so that an
// end of the program while the page runs (the break key during the
// animation) can still give it back through the exit procedure chain.
std::uint8_t* ImageBuffer = nullptr;
dos::ExitProc SavedExitProc = nullptr;

void ReleaseImageBuffer() {
    std::free(ImageBuffer);
    ImageBuffer = nullptr;
}

void ImageExitProc() {
    ReleaseImageBuffer();
    dos::set_exit_proc(SavedExitProc);
}

}  // namespace

void PutPixelDemo() {
    OpenDemoWindow("PutPixel / GetPixel demonstration");
    ShowStatusLine("Esc aborts or press a key ...");

    const graph::ViewPort vp = graph::getviewsettings();
    const auto XRange = static_cast<uint16_t>(vp.x2 - vp.x1 - 1);
    const auto YRange = static_cast<uint16_t>(vp.y2 - vp.y1 - 1);
    constexpr std::uint32_t Seed = 1962;
    constexpr int Points = 2000;

    while (!console::keypressed()) {
        RandSeed = Seed;
        for (int i = 0; i < Points && !console::keypressed(); ++i) {
            const int X = Random(XRange) + 1;
            const int Y = Random(YRange) + 1;
            const int Colour = RandomColor();
            graph::putpixel(X, Y, Colour);
        }
        // The same seed gives the same pixels in the same colours: a pixel
        // still showing its colour was not painted over, and goes.
        RandSeed = Seed;
        for (int i = 0; i < Points && !console::keypressed(); ++i) {
            const int X = Random(XRange) + 1;
            const int Y = Random(YRange) + 1;
            const int Pixel = graph::getpixel(X, Y);
            const int Colour = RandomColor();
            if (Colour == Pixel) graph::putpixel(X, Y, 0);
        }
    }

    WaitForNextPage();
}

void GetImageDemo() {
    graph::cleardevice();
    FullScreenViewPort();
    graph::cleardevice();

    OpenDemoWindow("GetImage / PutImage Demonstration");
    ShowStatusLine("Esc aborts or press a key ...");
    const graph::ViewPort vp = graph::getviewsettings();

    // The saucer, in the colour the status line left (MaxColor).
    graph::ellipse(100, 50, 0, 360, 20, 8);
    graph::ellipse(100, 46, 183, 357, 20, 6);
    graph::line(107, 44, 110, 38);
    graph::circle(110, 38, 2);
    graph::line(93, 44, 90, 38);
    graph::circle(90, 38, 2);
    graph::setfillstyle(1, MaxColor);
    graph::floodfill(101, 54, graph::getcolor());

    constexpr int Left = 79, Top = 36, Right = 121, Bottom = 59;
    constexpr int16_t Width = Right - Left + 1, Height = Bottom - Top + 1;
    const unsigned size = graph::imagesize(Left, Top, Right, Bottom);
    // malloc(0) may give a null pointer that is no failure; take one byte.
    ImageBuffer = static_cast<std::uint8_t*>(std::malloc(size == 0 ? 1 : size));
    if (ImageBuffer == nullptr) dos::runtime_error(dos::rtHeapOverflow);
    SavedExitProc = dos::exit_proc();
    dos::set_exit_proc(ImageExitProc);
    const std::span<std::uint8_t> image(ImageBuffer, size);

    graph::getimage(Left, Top, Right, Bottom, image);
    graph::putimage(Left, Top, image, 1);  // the figure disappears

    for (int i = 0; i < 1000; ++i) {
        const int x = Random(MaxX);
        const int y = Random(MaxY);
        const int colour = RandomColor();
        graph::putpixel(x, y, colour);
    }

    auto StepImagePosition = [&vp](int16_t& X, int16_t& Y, int16_t W, int16_t H) {
        auto S = static_cast<int16_t>(Random(40));
        if (S % 2 != 0) S = static_cast<int16_t>(-S);
        X = static_cast<int16_t>(X + S);
        S = static_cast<int16_t>(Random(20));
        if (S % 2 != 0) S = static_cast<int16_t>(-S);
        Y = static_cast<int16_t>(Y + S);
        if (vp.x1 + X + W - 1 > vp.x2)
            X = static_cast<int16_t>(vp.x2 - vp.x1 - W + 1);
        else if (X < 0)
            X = 0;
        if (vp.y1 + Y + H - 1 > vp.y2)
            Y = static_cast<int16_t>(vp.y2 - vp.y1 - H + 1);
        else if (Y < 0)
            Y = 0;
    };

    auto X = static_cast<int16_t>(MaxX / 2);
    auto Y = static_cast<int16_t>(MaxY / 2);
    do {
        graph::putimage(X, Y, image, 1);
        console::delay(70);
        graph::putimage(X, Y, image, 1);  // the stars underneath come back
        StepImagePosition(X, Y, Width, Height);
    } while (!console::keypressed());

    // Given back before the wait, which may end the program.
    dos::set_exit_proc(SavedExitProc);
    ReleaseImageBuffer();

    WaitForNextPage();
}
