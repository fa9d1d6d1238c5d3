// Placeholder bodies; the real operations replace them.
#include "../core.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace graph {

int  registerfarbgifont(std::span<const std::uint8_t> font) { return 0; }
void settextstyle(int font, int direction, int charsize) {  }
void settextjustify(int horiz, int vert) {  }
void setusercharsize(int mult_x, int div_x, int mult_y, int div_y) {  }
TextSettings gettextsettings() { return {}; }
void outtext(std::string_view text) {  }
void outtextxy(int x, int y, std::string_view text) {  }
int  textwidth(std::string_view text) { return 0; }
int  textheight(std::string_view text) { return 0; }

}  // namespace graph
