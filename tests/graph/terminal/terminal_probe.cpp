// A program that shows the test scene on the terminal device, for the
// terminal tests to run under a pseudo-terminal:
//
//   terminal_probe DRIVERS_DIR SETTINGS [ACTION...]
//
// It opens WIN16 in its title mode (writing "title open" to standard error
// there), hands it SETTINGS, enters the 640 x 480 mode, draws the scene and
// then does each ACTION in turn:
//   key             waits for a key and writes "key N" (its code) to standard error
//   hide            restorecrtmode, then "TEXT SCREEN" on standard output
//   show            setgraphmode again and the scene drawn anew
//   resize=CxR[xWxH] the terminal now has C columns and R rows (W x H pixels)
//   click           polls the mouse alone until the left button went down and
//                   up, then writes "click X Y up X Y at X Y" (the press, the
//                   release, the pointer) to standard error
// With "initwindow" for DRIVERS_DIR it opens a true-colour window of
// 640 x 480 instead, SETTINGS (after screen=terminal) in DOSGRAPH_SETTINGS.
// It ends with closegraph: exit code 0, or 1 when graphics did not start.
#include "scene.h"

#include "console.h"
#include "graph.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

void resize(const std::string& size) {
    winsize ws{};
    unsigned c = 0, r = 0, w = 0, h = 0;
    if (std::sscanf(size.c_str(), "%ux%ux%ux%u", &c, &r, &w, &h) < 2) return;
    ws.ws_col = static_cast<unsigned short>(c);
    ws.ws_row = static_cast<unsigned short>(r);
    ws.ws_xpixel = static_cast<unsigned short>(w);
    ws.ws_ypixel = static_cast<unsigned short>(h);
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY);
    if (fd >= 0) {
        ::ioctl(fd, TIOCSWINSZ, &ws);  // the kernel tells the program with SIGWINCH
        ::close(fd);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    if (std::string(argv[1]) == "initwindow") {
        setenv("DOSGRAPH_SETTINGS", ("screen=terminal," + std::string(argv[2])).c_str(), 1);
        if (graph::initwindow(640, 480, "probe") < 0) return 1;
        terminal_test::draw_scene();
        for (int i = 3; i < argc; ++i)
            if (std::string(argv[i]) == "key") std::fprintf(stderr, "key %d\n", console::readkey());
        graph::closegraph();
        return 0;
    }
    int driver = graph::installuserdriver("WIN16", nullptr), mode = 0;
    graph::initgraph(driver, mode, argv[1]);
    if (driver < 0) return 1;
    std::fprintf(stderr, "title open\n");
    graph::outtext(argv[2]);
    constexpr int kMode = 1;  // 640 x 480
    graph::setgraphmode(kMode);
    if (graph::graphresult() != graph::grOk) {
        std::fprintf(stderr, "graphics: %s\n", graph::grapherrormsg(graph::graphresult()).c_str());
        return 1;
    }
    terminal_test::draw_scene();
    for (int i = 3; i < argc; ++i) {
        const std::string action = argv[i];
        if (action == "key") {
            std::fprintf(stderr, "key %d\n", console::readkey());
        } else if (action == "hide") {
            graph::restorecrtmode();
            std::printf("TEXT SCREEN\n");
            std::fflush(stdout);
        } else if (action == "show") {
            graph::setgraphmode(kMode);
            terminal_test::draw_scene();
        } else if (action == "click") {
            constexpr int kLeftDown = 0x201, kLeftUp = 0x202;
            while (!graph::ismouseclick(kLeftUp)) console::delay(5);
            int dx = -1, dy = -1, ux = -1, uy = -1;
            graph::getmouseclick(kLeftDown, dx, dy);
            graph::getmouseclick(kLeftUp, ux, uy);
            std::fprintf(stderr, "click %d %d up %d %d at %d %d\n", dx, dy, ux, uy, graph::mousex(), graph::mousey());
        } else if (action.starts_with("resize=")) {
            resize(action.substr(7));
        }
    }
    graph::closegraph();
    return 0;
}
