// The graphics library: a BGI-style interface over our own rasterizer and
// devices. Every operation accepts any integer, clips or rejects it, and
// reports failures through graphresult(); nothing throws across this header.
//
// Needs C++20 (std::span): build with -std=c++20 or later; the CMake targets
// dosgraph::dosgraph and dosgraph::dosgraph_static ask for it themselves.
// A program gets the defaults of graphics.h: initgraph(DETECT), or an
// adapter number 1..9, starts a built-in adapter without a driver file
// unless the program calls usebuiltinadapters(false).
//
// Choices where the classic interface leaves room:
// - Pixel values are kept modulo the mode's number of colours.
// - Page numbers of N or more select page p mod N.
// - Settings records are plain values; the state lives behind this header.
// - graphresult() returns the latest failure; a successful initgraph clears
//   it. Operations that need graphics while none is open set -1 and do nothing.
// - Colour arguments out of range (setbkcolor beyond the colours, setpalette
//   index beyond the palette or colour beyond 0..255, setrgbpalette register
//   beyond 0..255) set -11 and change nothing. setallpalette takes -1 as
//   "leave this register"; one bad entry spoils the whole call.
// - In a 256-colour mode setbkcolor(c) with c of 16 or more shows DAC
//   register c directly, as pixel value c does.
// - The DAC starts as the 16 standard colours, a 16-step grey ramp (16..31),
//   a 6 x 6 x 6 colour cube (32..247, levels 0 12 25 38 51 63, red slowest,
//   blue fastest) and black (248..255), in every model; the 2-colour model
//   puts black and white first, the 4-colour one black, light cyan, light
//   magenta and white.
// - setwritemode: bits 0-2 other than 0 or 1 set -11 and keep the write
//   mode; the option code (bits 3-7) reaches the driver either way.
// - setaspectratio takes 1..65535 for each value, else -11. A negative page
//   number sets -11.
// - getmoderange for a driver other than -1 or the open one gives -1, -1
//   and -11; getmodename of a mode the driver lacks gives "Invalid mode".
// - installuserdriver takes names of 1 to 8 characters, compared ignoring
//   case; installing a name again keeps its number and takes the new
//   callback.
// - initgraph puts a '/' between a non-empty path and the driver name when
//   the path does not end in one. A driver file over 16 MiB is -5.
// - Settings text: keys ignore case; an item the driver's device does not
//   take counts as unknown (-11). Device items (zoom, fullscreen, dir) are
//   dropped when a different driver starts; the trace and the recording
//   (record=FILE.gif, record-limit=SECONDS) run for the whole run.
// - The printer prints a page holding a drawing whenever it is cleared:
//   by cleardevice, by setgraphmode, or when graphics is closed.
// - Output the library writes on its own (printed sheets, the printer's
//   sheets.pdf, the trace, the recording) that cannot be written is reported
//   at once, one line through the message handler, and counted for
//   getlostoutput; the run goes on. A trace file that is the driver file in
//   use is refused untouched.
// - Fonts 1..10 are built in: a font number with nothing registered under
//   it draws with the built-in font; registering one of the standard names
//   replaces it for the rest of the run. Other names get 11..20.
// - The built-in adapters 1..9 (see usebuiltinadapters) take no driver file;
//   DETECT falls back to adapter 9 mode 2 when no installed driver's
//   callback answers. A settings text for them comes from the environment
//   variable DOSGRAPH_SETTINGS, read once, at the first initgraph that
//   starts one (the manual page dosgraph(3) lists its items).
// - graphdefaults resets every drawing setting and the colour registers as
//   initgraph does, and keeps the pages, their contents and which are active
//   and visible.
// - detectgraph answers as DETECT in initgraph would, without opening
//   anything; with no answer the driver is -2 and the mode stays as it was.
#pragma once

#if __cplusplus < 202002L
#error "dosgraph/graph.h needs C++20: build with -std=c++20 (C programs include graphics.h)"
#endif

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What this header declares is exported by the shared library, which hides
// everything else.
#pragma GCC visibility push(default)

namespace graph {

struct Point        { int x, y; };
struct ViewPort     { int x1, y1, x2, y2; bool clip; };
struct LineSettings { int style; unsigned pattern; int thickness; };
struct FillSettings { int pattern; int color; };
struct TextSettings { int font, direction, charsize, horiz, vert; };
struct Palette      { int size; std::array<int, 16> colors; };
struct ArcCoords    { int x, y, xstart, ystart, xend, yend; };
using DetectFn = int (*)();
using MessageFn = void (*)(std::string_view line);
struct LostOutput   { int sheets; bool trace; bool recording; bool document; };

// Result codes returned by graphresult().
enum : int {
    grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grFileNotFound = -3,
    grInvalidDriver = -4, grNoLoadMem = -5, grNoScanMem = -6, grNoFloodMem = -7,
    grFontNotFound = -8, grNoFontMem = -9, grInvalidMode = -10, grError = -11,
    grIOerror = -12, grInvalidFont = -13, grInvalidFontNum = -14,
    grInvalidDeviceNum = -15, grInvalidVersion = -18,
};

// --- set-up and errors ---
// Adds a driver by name (at most 8 characters); returns its number (10 and up) or -11.
int  installuserdriver(std::string_view name, DetectFn detect);
// Registers a stroked font held in memory; returns its font number or -13.
int  registerfarbgifont(std::span<const std::uint8_t> font);
// Working memory of floodfill and the fillpoly scan, effective at the next initgraph.
// Returns the size asked for before.
unsigned setgraphbufsize(unsigned bytes);
// Loads path + name + ".BGI", checks the mode, opens the device, resets all state.
void initgraph(int& graphdriver, int& graphmode, std::string_view path);
// Closes the device and returns to text; a no-op when nothing is open.
void closegraph();
// The pending result code; reading it resets it to 0.
int  graphresult();
// A short English sentence for a result code.
std::string grapherrormsg(int code);
// The name the current driver was installed under; empty when none.
std::string getdrivername();
// Lowest and highest mode of a driver (-1: the current one).
void getmoderange(int driver, int& lo, int& hi);
// The driver's name for a mode, or a fixed text for an invalid one.
std::string getmodename(int mode);
// The current mode number.
int  getgraphmode();
// Enters a mode of the open driver again, with defaults and cleared pages.
void setgraphmode(int mode);
// Leaves graphics for the text screen; pages and state are kept.
void restorecrtmode();
// Width of the mode minus 1.
int  getmaxx();
// Height of the mode minus 1.
int  getmaxy();
// Number of colours minus 1.
int  getmaxcolor();

// --- the library's own output (not graphics operations: never traced) ---
// Where the library's own messages go, one line each without its line end;
// nullptr (the default) writes them to standard error.
void setmessagehandler(MessageFn handler);
// Sheets not printed, and whether the trace, the recording or the printer's
// sheets.pdf was lost, so far in this run.
LostOutput getlostoutput();

// --- screen, pages and viewports ---
// Directs drawing and getpixel to a page (mod the page count).
void setactivepage(int page);
// Shows a page (mod the page count).
void setvisualpage(int page);
// Sets the viewport in screen coordinates; invalid corners set -11.
void setviewport(int x1, int y1, int x2, int y2, bool clip);
// The current viewport.
ViewPort getviewsettings();
// Fills the viewport with colour 0; position to (0, 0).
void clearviewport();
// Clears the whole active page; position to (0, 0).
void cleardevice();
// Sets one pixel, clipped.
void putpixel(int x, int y, int color);
// Reads one pixel of the active page; 0 outside the screen.
int  getpixel(int x, int y);

// --- position and lines ---
void moveto(int x, int y);    // sets the current position
void moverel(int dx, int dy); // moves the current position
void lineto(int x, int y);    // draws to a point and moves there
void linerel(int dx, int dy); // draws by an offset and moves there
int  getx();                  // current position, viewport-relative
int  gety();                  // current position, viewport-relative
// Draws a line; the current position stays.
void line(int x1, int y1, int x2, int y2);
// Outlines a rectangle in the current line style.
void rectangle(int left, int top, int right, int bottom);
// Fills a rectangle with the fill style, no outline.
void bar(int left, int top, int right, int bottom);
// A bar with an outline and depth edges; the top face when top_flag.
void bar3d(int left, int top, int right, int bottom, int depth, bool top_flag);

// --- curves and areas ---
void circle(int x, int y, int radius);                        // aspect-corrected
void arc(int x, int y, int start_angle, int end_angle, int radius);  // aspect-corrected
void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
void fillellipse(int x, int y, int x_radius, int y_radius);
void sector(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
void pieslice(int x, int y, int start_angle, int end_angle, int radius);  // aspect-corrected
// Centre, start and end of the last arc, ellipse, pieslice or sector.
ArcCoords getarccoords();
// Fills a polygon by the even-odd rule, then outlines it.
void fillpoly(std::span<const Point> points);
// Fills the 4-connected region around (x, y) bounded by a colour.
void floodfill(int x, int y, int border);

// --- images ---
// Bytes getimage needs for a rectangle.
unsigned imagesize(int left, int top, int right, int bottom);
// Copies a rectangle into a buffer (a small header, then the pixels).
void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer);
// Puts an image: op 0 copy, 1 xor, 2 or, 3 and, 4 not.
void putimage(int x, int y, std::span<const std::uint8_t> buffer, int op);

// --- styles and colours ---
void setcolor(int color);   // drawing colour
int  getcolor();
void setbkcolor(int color); // what pixel value 0 shows
int  getbkcolor();
void setlinestyle(int style, unsigned pattern, int thickness);
LineSettings getlinesettings();
void setfillstyle(int pattern, int color);
void setfillpattern(const std::array<std::uint8_t, 8>& pattern, int color);
FillSettings getfillsettings();
Palette getpalette();
int  getpalettesize();
void setpalette(int index, int color);     // pixel value index shows DAC register color
void setallpalette(const Palette& palette);
void setrgbpalette(int index, int red, int green, int blue);  // components 0..63
void getaspectratio(int& xasp, int& yasp);
void setaspectratio(int xasp, int yasp);
// Bits 0-2 select copy (0) or xor (1); bits 3-7 are the driver's option code.
void setwritemode(int mode);

// --- text ---
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void setusercharsize(int mult_x, int div_x, int mult_y, int div_y);
TextSettings gettextsettings();
// Draws at the current position (advancing it for left-justified horizontal text).
void outtext(std::string_view text);
void outtextxy(int x, int y, std::string_view text);
int  textwidth(std::string_view text);
int  textheight(std::string_view text);

// --- the rest of the classic interface ---
// Open polyline through the points in the current colour, line style and
// write mode; closed only when the last point repeats the first.
void drawpoly(std::span<const Point> points);
// The driver and mode DETECT would choose; -2 (and driver -2) when none.
void detectgraph(int& graphdriver, int& graphmode);
// Every drawing setting back to the defaults of initgraph; pages are kept.
void graphdefaults();
// The highest mode number of the open driver.
int  getmaxmode();
// The palette registers as the open mode sets them up.
Palette getdefaultpalette();
// The user fill pattern (the one setfillpattern sets).
std::array<std::uint8_t, 8> getfillpattern();
// Reads a stroked font file and registers it; its font number, -8 when the
// file cannot be read, -13 when it is no font.
int  installuserfont(std::string_view file);
// Lets initgraph start the built-in adapters 1..9 without a driver file
// (on at program start, as for graphics.h; off: driver files alone decide).
void usebuiltinadapters(bool on);

// --- the mouse, in the mode's own coordinates ---
// From the graphics window, from the terminal's mouse reports while the
// terminal shows graphics, and from the {mouse X Y B} items of keys=.
// Kinds of events: WM_MOUSEMOVE 0x200, WM_LBUTTONDOWN 0x201, WM_LBUTTONUP
// 0x202, WM_RBUTTONDOWN 0x204, WM_RBUTTONUP 0x205, WM_MBUTTONDOWN 0x207,
// WM_MBUTTONUP 0x208. Each kind keeps its latest event until taken; other
// kinds set -11. Without any of them the mouse stays at (0, 0), never clicked.
int  mousex();
int  mousey();
bool ismouseclick(int kind);
// Takes the waiting event of this kind: where it was, or -1, -1.
void getmouseclick(int kind, int& x, int& y);
void clearmouseclick(int kind);

// --- a rectangle of the active page as an image file ---
// Screen coordinates, clipped to the screen. PNG, or BMP when the name ends
// in .bmp (either case). Both return 0 or the result code they set (-1,
// without setting it, while graphics is closed): -12 when
// the file cannot be written or read, -11 for a rectangle with nothing in it
// or an image of a kind not read (BMP: uncompressed 8, 24 or 32 bits).
int  writeimagefile(std::string_view file, int left, int top, int right, int bottom);
// Scales the image to fill the rectangle; each colour becomes the nearest
// one the mode shows.
int  readimagefile(std::string_view file, int left, int top, int right, int bottom);

// --- true colour and windows of any size ---
// A colour is a classic number 0..15 or a COLOR value: kRgbFlag with blue
// in bits 16-23, green in bits 8-15 and red in bits 0-7. Every call that
// takes a colour takes either; a palette mode draws a COLOR value as the
// nearest of its colours and getcolor / getfillsettings give back what
// was set.
inline constexpr int kRgbFlag = 0x03000000;
// The classic number when (r, g, b) (0..255 each, higher bits dropped) is
// exactly one of the 16 current colours, else its COLOR value.
int  rgbcolor(int red, int green, int blue);
// b << 16 | g << 8 | r of a classic number (the 16 current colours) or a
// COLOR value.
int  converttorgb(int color);
// The colour the value is shown in by the open mode (converttorgb's form).
int  getdisplaycolor(int color);

// Opens a true-colour mode of exactly width x height pixels (2 pages,
// 32-bit pixels) on the device the built-in adapters pick, as a new
// window: the window device takes the title and the place (left, top
// -3, -3, or a size beyond the desktop's: full screen); closeflag true:
// closing the window ends the program with status 0, false: the close is
// ignored. dbflag opens with page 1 active and page 0 shown. Returns the
// window's number (0 and up), or a result code below 0.
int  initwindow(int width, int height, std::string_view title = "graphics", int left = 0, int top = 0,
                bool dbflag = false, bool closeflag = true);
// The window calls draw on (its pages, colours, styles, viewport, text
// settings and mouse queue are its own); NO_CURRENT_WINDOW when none.
int  getcurrentwindow();
void setcurrentwindow(int window);
// closegraph(CURRENT_WINDOW), closegraph(ALL_WINDOWS), closegraph(n).
void closegraph(int window);
inline constexpr int kCurrentWindow = -1, kAllWindows = -2, kNoCurrentWindow = -3;
// The desktop's size (1920 x 1080 where there is no display) and the
// current window's.
int  getmaxwidth();
int  getmaxheight();
int  getwindowwidth();
int  getwindowheight();

// --- double buffering ---
int  getactivepage();
int  getvisualpage();
// Swaps the active and the visual page and shows the new visual one.
void swapbuffers();

// --- mouse handlers and queues ---
// WM_LBUTTONDBLCLK 0x203, WM_RBUTTONDBLCLK 0x206, WM_MBUTTONDBLCLK 0x209
// join the kinds above. A handler runs on the program's own thread, from
// inside delay, kbhit, getch, ismouseclick, getmouseclick and swapbuffers,
// never from another thread. A null handler takes it away.
using MouseHandler = void (*)(int x, int y);
void registermousehandler(int kind, MouseHandler handler);
// Whether events of the kind are kept for ismouseclick / getmouseclick.
void setmousequeuestatus(int kind, bool status = true);

}  // namespace graph

#pragma GCC visibility pop
