// The C++ additions of graphics.h: image files and the mouse.
#include "fixture.h"
#include "golden.h"
#include "device/mouse_state.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace classictest;

// Reads back a rectangle with both corners included, row by row from the top, so two results are
// equal only if each pixel is. The scene's area, (10, 10) to (70, 50), gives 61 x 41 = 2501
// values. A mode must be open, as it goes through getpixel.
std::vector<unsigned> pixels(int l, int t, int r, int b) {
    std::vector<unsigned> v;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) v.push_back(getpixel(x, y));
    return v;
}

// The blue pixel is drawn last, on the bar's bottom right corner, where a picture that is cut
// short, shifted or wrongly scaled would lose it.
void draw_scene() {
    setfillstyle(XHATCH_FILL, LIGHTRED);
    bar(10, 10, 70, 50);
    setcolor(YELLOW);
    circle(40, 30, 15);
    putpixel(70, 50, BLUE);
}

TEST_F(Classic, ImageFilesGiveBackWhatWasSaved) {
    coretest::TempDir dir;
    // The extension picks the format, and the capitals in .BMP show that its case does not matter.
    for (const char* name : {"scene.png", "scene.BMP"}) {
        start_detect();
        draw_scene();
        const std::vector<unsigned> before = pixels(10, 10, 70, 50);
        const std::string file = dir / name;
        // The corners are given in reverse here, and the file must still come out the right way
        // round.
        writeimagefile(file.c_str(), 70, 50, 10, 10);
        EXPECT_EQ(grOk, graphresult()) << name;
        cleardevice();
        readimagefile(file.c_str(), 10, 10, 70, 50);
        EXPECT_EQ(grOk, graphresult()) << name;
        EXPECT_EQ(before, pixels(10, 10, 70, 50)) << name;
        // Column 71 is the first one outside the target box, so a picture drawn too wide shows
        // here.
        EXPECT_EQ(0u, getpixel(71, 50));
        // Twice the size: each pixel becomes a 2 x 2 block.
        cleardevice();
        // 100 to 221 is 122 columns, twice 61, and 100 to 181 is 82 rows, twice 41. The blue pixel
        // at offset (60, 40) becomes the block from (220, 180) to (221, 181).
        readimagefile(file.c_str(), 100, 100, 221, 181);
        EXPECT_EQ(static_cast<unsigned>(BLUE), getpixel(220, 180)) << name;
        EXPECT_EQ(static_cast<unsigned>(BLUE), getpixel(221, 181)) << name;
    }
}

TEST_F(Classic, WholeScreenByDefault) {
    coretest::TempDir dir;
    start_detect();
    draw_scene();
    const std::string file = dir / "all.png";
    writeimagefile(file.c_str());
    cleardevice();
    // Without a box the picture goes back at the place and size it was saved, so the blue pixel
    // must be at (70, 50) again.
    readimagefile(file.c_str());
    EXPECT_EQ(static_cast<unsigned>(BLUE), getpixel(70, 50));
    golden::Image img;
    // The file is also read with the test's own PNG reader, so a fault shared by the library's
    // writer and reader would not go unseen.
    ASSERT_TRUE(golden::read_png(file, img));
    EXPECT_EQ(640, img.width);
    EXPECT_EQ(480, img.height);
}

TEST_F(Classic, BadImageFilesDrawNothing) {
    coretest::TempDir dir;
    start_detect();
    coretest::write_bytes(dir / "junk.png", "not an image");
    // 2 x 1, 16-bit: not a depth we read.
    std::string bmp16 = std::string("BM") + std::string(8, '\0') + std::string("\x36\0\0\0\x28\0\0\0", 8) +
                        std::string("\x02\0\0\0\x01\0\0\0\x01\0\x10\0", 12) + std::string(28, '\0');
    coretest::write_bytes(dir / "deep.bmp", bmp16);
    struct Case { std::string file; int code; };
    const Case cases[] = {{dir / "junk.png", grError}, {dir / "deep.bmp", grError}, {dir / "none.png", grIOerror},
                          {"", grIOerror}};
    // Content that cannot be used gives grError. A file that cannot be opened gives grIOerror, and
    // an empty name counts as such a file.
    for (const Case& c : cases) {
        readimagefile(c.file.c_str(), 0, 0, 50, 50);
        EXPECT_EQ(c.code, graphresult()) << c.file;
    }
    const std::string nowhere = dir / "no/such/folder/x.png";
    writeimagefile(nowhere.c_str(), 0, 0, 10, 10);
    EXPECT_EQ(grIOerror, graphresult());
    // The mode ends at (639, 479), so the box lies wholly outside. That is grError, since the path
    // itself could be written.
    writeimagefile((dir / "off.png").c_str(), 700, 500, 900, 600);  // nothing of it on the screen
    EXPECT_EQ(grError, graphresult());
    for (unsigned v : pixels(0, 0, 50, 50)) ASSERT_EQ(0u, v);
}

// A rectangle with nothing on the screen is an error on every side, and a
// file that is there stays unread into the page.
TEST_F(Classic, ReadingIntoARectangleOffAnySideIsAnError) {
    coretest::TempDir dir;
    start_detect();
    draw_scene();
    const std::string file = dir / "scene.png";
    writeimagefile(file.c_str(), 0, 0, 80, 60);
    ASSERT_EQ(grOk, graphresult());
    cleardevice();
    struct Case { int l, t, r, b; };
    const Case off[] = {{-100, 10, -1, 50}, {10, -100, 50, -1}, {640, 10, 700, 50}, {10, 480, 50, 600},
                        {-50, -50, -1, -1}, {INT_MIN, 0, INT_MIN + 10, 10}};
    for (const Case& c : off) {
        readimagefile(file.c_str(), c.l, c.t, c.r, c.b);
        EXPECT_EQ(grError, graphresult()) << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
    for (unsigned v : pixels(0, 0, 80, 60)) ASSERT_EQ(0u, v);
    readimagefile(file.c_str(), -81, -61, 79, 59);  // partly on: the lower right quarter shows
    EXPECT_EQ(grOk, graphresult());
}

// An image file never replaces what is not a plain file: a FIFO stays a
// FIFO, and the program hears grIOerror.
TEST_F(Classic, ImageFilesNeverReplaceAFifoOrAFolder) {
    coretest::TempDir dir;
    start_detect();
    draw_scene();
    const std::string fifo = dir / "pipe.png";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    std::filesystem::create_directory(dir / "folder.png");
    std::vector<std::string> names{fifo, dir / "folder.png"};
    // A private /dev/null where the run may make one (as root).
    const std::string node = dir / "null.png";
    const bool have_node = ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (have_node) names.push_back(node);
    else std::printf("no device node here (mknod: %s): that case is skipped\n", std::strerror(errno));
    for (const std::string& name : names) {
        writeimagefile(name.c_str(), 0, 0, 80, 60);
        EXPECT_EQ(grIOerror, graphresult()) << name;
    }
    struct stat st {};
    ASSERT_EQ(0, ::lstat(fifo.c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (have_node) {
        ASSERT_EQ(0, ::lstat(node.c_str(), &st));
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_EQ(makedev(1, 3), st.st_rdev);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.png"));
}

TEST_F(Classic, EightBitBmpThroughItsPalette) {
    coretest::TempDir dir;
    // 2 x 2, 8 bits, palette of two entries: black, pure green.
    std::string bmp = std::string("BM") + std::string(8, '\0') + std::string("\x3e\0\0\0\x28\0\0\0", 8) +
                      std::string("\x02\0\0\0\x02\0\0\0\x01\0\x08\0", 12) + std::string(16, '\0') +
                      std::string("\x02\0\0\0", 4) + std::string(4, '\0') + std::string("\0\0\0\0\0\xff\0\0", 8) +
                      std::string("\x01\0\0\0\0\x01\0\0", 8);  // rows bottom-up, padded to 4
    // Pixel data starts at 0x3e = 62, after 54 bytes of headers and two 4-byte palette entries.
    // The first stored row, 1 0, is the bottom one, so (0, 1) is green and (1, 1) black; the
    // second, 0 1, is the top row. Explicit lengths keep the zero bytes in the strings.
    coretest::write_bytes(dir / "tiny.bmp", bmp);
    start_detect();
    readimagefile((dir / "tiny.bmp").c_str(), 0, 0, 1, 1);
    EXPECT_EQ(grOk, graphresult());
    EXPECT_EQ(static_cast<unsigned>(GREEN), getpixel(0, 1));  // (0, 170, 0) is nearest to pure green
    EXPECT_EQ(0u, getpixel(1, 1));
    EXPECT_EQ(0u, getpixel(0, 0));
    EXPECT_EQ(static_cast<unsigned>(GREEN), getpixel(1, 0));
}

TEST_F(Classic, MouseEventsWaitUntilTaken) {
    graph::detail::MouseState& mouse = ctx().mouse;  // what the window reports into
    mouse.reset();
    EXPECT_EQ(0, mousex());
    EXPECT_FALSE(ismouseclick(WM_LBUTTONDOWN));
    int x = 5, y = 5;
    // With no click waiting, both coordinates are set to -1 and do not keep their old 5.
    getmouseclick(WM_LBUTTONDOWN, x, y);
    EXPECT_EQ(-1, x);
    EXPECT_EQ(-1, y);

    mouse.report(WM_MOUSEMOVE, 30, 40);
    mouse.report(WM_LBUTTONDOWN, 31, 41);
    mouse.report(WM_LBUTTONDOWN, 32, 42);  // the latest one counts
    // The position follows the move event alone: the two presses reported at other points leave it
    // at (30, 40).
    EXPECT_EQ(30, mousex());
    EXPECT_EQ(40, mousey());
    EXPECT_TRUE(ismouseclick(WM_LBUTTONDOWN));
    EXPECT_FALSE(ismouseclick(WM_RBUTTONDOWN));
    getmouseclick(WM_LBUTTONDOWN, x, y);
    EXPECT_EQ(32, x);
    EXPECT_EQ(42, y);
    // Taking the click uses up the event. The older press at (31, 41) was replaced and not queued,
    // so nothing is left.
    EXPECT_FALSE(ismouseclick(WM_LBUTTONDOWN));
    mouse.report(WM_MBUTTONUP, 1, 2);
    clearmouseclick(WM_MBUTTONUP);
    EXPECT_FALSE(ismouseclick(WM_MBUTTONUP));
    // An unknown event kind reads as no click and sets grError.
    EXPECT_FALSE(ismouseclick(0x999));
    EXPECT_EQ(grError, graphresult());
}

// Where the pointer is and the buttons held, as the terminal's reports and
// keys= give them: a move when it moved, then each button that changed.
TEST_F(Classic, MouseSamplesBecomeEvents) {
    graph::detail::MouseState& mouse = ctx().mouse;
    mouse.reset();
    mouse.report_at(0, 0, 0);
    EXPECT_FALSE(ismouseclick(WM_MOUSEMOVE)) << "it did not move";
    mouse.report_at(10, 20, 1 | 4);
    EXPECT_EQ(5, mouse.buttons());
    int x = -1, y = -1;
    getmouseclick(WM_MOUSEMOVE, x, y);
    EXPECT_EQ(10, x);
    EXPECT_EQ(20, y);
    EXPECT_TRUE(ismouseclick(WM_LBUTTONDOWN));
    EXPECT_TRUE(ismouseclick(WM_MBUTTONDOWN));
    EXPECT_FALSE(ismouseclick(WM_RBUTTONDOWN));
    // Pressed where it already was, then all let go somewhere else.
    mouse.report_at(10, 20, 1 | 2 | 4);
    EXPECT_FALSE(ismouseclick(WM_MOUSEMOVE));
    getmouseclick(WM_RBUTTONDOWN, x, y);
    EXPECT_EQ(10, x);
    mouse.report_at(30, 40, 0);
    EXPECT_EQ(0, mouse.buttons());
    for (int up : {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP}) {
        getmouseclick(up, x, y);
        EXPECT_EQ(30, x) << up;
        EXPECT_EQ(40, y) << up;
    }
    // The window's own events hold the buttons too.
    mouse.report(WM_RBUTTONDOWN, 1, 1);
    EXPECT_EQ(2, mouse.buttons());
    mouse.report(WM_RBUTTONUP, 1, 1);
    EXPECT_EQ(0, mouse.buttons());
}

TEST_F(Classic, WindowPointsBecomeModePoints) {
    // A 640 x 350 mode drawn at 1280 x 700 from (40, 10) in its window.
    struct Case { int wx, wy, x, y; };
    // The scale is 2, so window x 40 and 41 both give 0, and 42 gives 1. (680, 360) becomes (640 /
    // 2, 350 / 2) = (320, 175). Points outside the picture are held to its nearest edge, so the
    // result is a pixel of the mode.
    for (const Case& c : {Case{40, 10, 0, 0}, Case{41, 11, 0, 0}, Case{42, 12, 1, 1}, Case{1319, 709, 639, 349},
                          Case{0, 0, 0, 0}, Case{5000, 5000, 639, 349}, Case{680, 360, 320, 175}}) {
        int x = -1, y = -1;
        graph::detail::mouse::to_mode(c.wx, c.wy, 40, 10, 1280, 700, 640, 350, x, y);
        EXPECT_EQ(c.x, x) << c.wx << "," << c.wy;
        EXPECT_EQ(c.y, y) << c.wx << "," << c.wy;
    }
}

}  // namespace
