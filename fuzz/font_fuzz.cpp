// registerfarbgifont on any bytes; a font it accepts must then draw every
// character at any size and in both directions without reading or writing
// outside its data or the page. The last four bytes of an input choose the
// drawing; the rest is the font.
#include "state/context.h"
#include "testing.h"
#include "graph.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::uint8_t* params = data + size - 4;
    std::span<const std::uint8_t> font(data, size - 4);

    const graph::detail::OwnContext fresh;  // each input starts without fonts
    graph::graphresult();
    const int number = graph::registerfarbgifont(font);
    const int rc = graph::graphresult();
    if (number < 0) {
        if (rc != number || (number != graph::grInvalidFont && number != graph::grError)) std::abort();
        return 0;
    }
    if (number < 1 || number > 20) std::abort();

    graph::detail::open_test_mode(96, 48, 16);
    const int direction = params[0] & 1;
    const int charsize = params[1] % 11;  // 0: the user size below
    graph::setusercharsize(1 + params[2] % 7, 1 + (params[2] >> 4) % 5, 1 + params[3] % 7, 1 + (params[3] >> 4) % 5);
    graph::settextstyle(number, direction, charsize);
    graph::settextjustify(((params[0] >> 1) & 3) % 3, ((params[0] >> 3) & 3) % 3);
    std::string every;
    for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
    graph::outtextxy(48 - (params[1] >> 4), 24 - (params[2] & 15), every);
    graph::outtextxy(-3, 40, every.substr(params[3] % 255, 8));
    graph::moveto(10, 10);
    graph::outtext(every.substr(params[2] % 255, 16));
    const int width = graph::textwidth(every);
    const int height = graph::textheight(every);
    if (width < 0 || height < 0) std::abort();
    graph::closegraph();
    return 0;
}
