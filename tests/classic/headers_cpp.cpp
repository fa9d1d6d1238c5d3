// The public headers as a C++ program sees them, with the additions for C++
// callers: built with -pedantic and every warning an error.
#include <conio.h>
#include <dos.h>
#include <graphics.h>

int classic_header_check_cpp();

int classic_header_check_cpp() {
    int x = 0, y = 0;
    void (*click)(int, int&, int&) = getmouseclick;
    bool (*waiting)(int) = ismouseclick;
    void (*save)(const char*, int, int, int, int) = writeimagefile;
    (void)click;
    (void)waiting;
    (void)save;
    void (*stream_out)(std::ostringstream&) = outstream;
    void (*stream_out_at)(int, int, std::ostringstream&) = outstreamxy;
    (void)stream_out;
    (void)stream_out_at;
    if (x) {
        bgiout << "defaults";
        outstream();
        outstreamxy(x, y);
    }
    static_assert(sizeof(palettetype) == MAXCOLORS + 2, "the classic palette record");
    return x + y + WM_LBUTTONDOWN + VGAHI + static_cast<int>(sizeof(struct viewporttype));
}
