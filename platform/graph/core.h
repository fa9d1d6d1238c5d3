// Internal state of the graphics library, shared by its families of
// operations. Nothing outside platform/graph includes this but the library's
// own tests, the benchmarks and the DOS colour-register services.
#pragma once

#include "graph.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace graph::detail {

enum class WriteMode : std::uint8_t { Copy = 0, Xor = 1 };
enum class DeviceKind : std::uint8_t { Window, Printer, Memory };
enum class LineStyle : std::uint8_t { Solid = 0, Dotted = 1, Center = 2, Dashed = 3, User = 4 };
enum class PutOp : std::uint8_t { Copy = 0, Xor = 1, Or = 2, And = 3, Not = 4 };
enum class HorizJustify : std::uint8_t { Left = 0, Center = 1, Right = 2 };
enum class VertJustify : std::uint8_t { Bottom = 0, Center = 1, Top = 2 };
enum class Direction : std::uint8_t { Horizontal = 0, Vertical = 1 };

constexpr int kUserFill = 12;
constexpr int kMaxInstalledDrivers = 10;
constexpr int kFirstUserDriver = 10;

// One mode of a driver description.
struct ModeDesc {
    std::string name;
    int width = 0, height = 0;
    int colours = 0;  // 2, 4, 16 or 256
    int pages = 1;
    int xasp = 10000, yasp = 10000;
    int xdpi = 0, ydpi = 0;  // dots per inch across and down; 0 when not known
    bool title = false;  // the title mode: shows nothing, outtext takes settings
};

// A checked driver file.
struct DriverDesc {
    DeviceKind device = DeviceKind::Memory;
    std::string header_text;  // bytes 4 .. first 0x1A
    bool has_title = false;
    std::vector<ModeDesc> modes;  // mode 0 is the title mode when has_title
};

// Items of the settings text; they stay in force for the rest of the run.
struct Settings {
    std::string trace_file;
    int zoom = 0;
    bool fullscreen = false;
    std::string printer_dir = "printout";
    bool screen_ink = false;  // print the screen's colours, not ink on paper
};

// One page of pixels, one byte per pixel, rows of `width` bytes.
struct Page {
    std::uint8_t* pixels = nullptr;
    std::size_t bytes = 0;  // mapped length
};

// What a device sees of the library when it is opened.
struct DeviceContext {
    const DriverDesc* driver = nullptr;
    const ModeDesc* mode = nullptr;
    int mode_number = 0;
    std::string driver_name;
    const Settings* settings = nullptr;
};

// A back-end that shows, prints or merely keeps the pages.
class Device {
public:
    virtual ~Device() = default;
    // Returns 0 or a result code (-2 when the device is not available).
    virtual int open(const DeviceContext& ctx) = 0;
    virtual void close() = 0;
    // Pixels of the visual page may have changed; present when it is time.
    virtual void changed() {}
    // Present now: the program polls or waits, or the page or colours changed.
    virtual void present_now() {}
    // The active page is about to be cleared (the printer prints it first).
    virtual void before_clear(int /*page*/) {}
    // The option code from setwritemode bits 3-7.
    virtual void option_code(int /*code*/) {}
    virtual void hide() {}  // restorecrtmode
    virtual void show() {}  // setgraphmode
};

std::unique_ptr<Device> make_memory_device();
std::unique_ptr<Device> make_printer_device();
std::unique_ptr<Device> make_window_device();  // -2 from open() without a display

struct InstalledDriver {
    std::string name;
    DetectFn detect = nullptr;
};

class SheetDocument;  // the printer's document of the run (device/sheet_document.cpp)

struct RegisteredFont {
    std::string name;  // four-character internal name
    std::vector<std::uint8_t> data;
};

// The whole library state. Drawing code reads the hot fields directly.
struct State {
    // --- lives for the whole run ---
    std::vector<InstalledDriver> drivers;
    std::vector<RegisteredFont> fonts;  // index + 1 is the font number
    unsigned bufsize_requested = 4096;
    int result = 0;
    Settings settings;
    std::string settings_driver;  // the driver the settings were given to
    MessageFn message_handler = nullptr;
    LostOutput lost{};
    std::shared_ptr<SheetDocument> sheet_document;  // made by the printer's first sheet

    // --- the open driver and mode ---
    bool open = false;
    bool in_text_mode = false;  // after restorecrtmode
    int driver_number = 0;
    std::string driver_name;
    std::string driver_file;  // the file it was loaded from (no trace may take it)
    DriverDesc driver;
    int mode = 0;
    std::unique_ptr<Device> device;
    unsigned bufsize = 4096;  // working memory of flood fill and scan fill

    // --- pages ---
    int width = 0, height = 0;  // of the mode
    int colours = 0;
    std::uint8_t colour_mask = 0;  // colours - 1
    std::vector<Page> pages;
    int active = 0, visual = 0;
    std::uint8_t* act = nullptr;  // pixels of the active page (taken lazily)

    // --- drawing state ---
    ViewPort vp{};  // screen coordinates
    int cpx = 0, cpy = 0;  // current position, viewport-relative
    int color = 0;
    int bkcolor = 0;
    int line_style = 0;
    unsigned user_line_pattern = 0xFFFF;
    std::uint16_t line_bits = 0xFFFF;  // the pattern in force
    int thickness = 1;
    WriteMode write_mode = WriteMode::Copy;
    int fill_pattern = 1;
    int fill_color = 0;
    std::array<std::uint8_t, 8> user_fill{};
    std::array<std::uint8_t, 8> fill_rows{};  // bytes of the pattern in force
    TextSettings text{};
    int user_mx = 1, user_dx = 1, user_my = 1, user_dy = 1;
    int xasp = 10000, yasp = 10000;
    ArcCoords arc{};

    // --- colour registers ---
    Palette palette{};                 // pixel value -> DAC register
    int background_base = 0;           // palette[0] before the first setbkcolor
    bool background_set = false;
    std::array<std::array<std::uint8_t, 3>, 256> dac{};  // 0..63 each
    std::uint8_t border = 0;
    // The palette as it stood before the first setbkcolor: setbkcolor(c)
    // shows background_palette[c] for pixel value 0.
    std::array<int, 16> background_palette{};

    // The driver file that the last -3 could not find or read, named by
    // grapherrormsg(-3) alone.
    std::string missing_file;
};

State& S();

// Sets the pending result code; the latest failure is what graphresult reads.
void fail(int code);

// One line of the library's own, through the program's message handler.
void report(const std::string& line);

// True when graphics is open; otherwise sets -1. Entry points that draw or
// read pages call it first.
inline bool check_open();

// The open mode is a title mode: it shows and prints nothing, and outtext
// hands its text to take_settings_text instead of drawing it.
inline bool in_title_mode();

// Page memory of page p, taken on first use (zeroed by the system).
std::uint8_t* page_pixels(int p);

// Gives back all page memory.
void release_pages();

// Takes the settings text handed to outtext in a title mode. It may switch
// the trace on; the outtext that carried the text is traced only when the
// trace was already on before the call (look at trace::on() first).
void take_settings_text(std::string_view text);

// Resets every drawing setting to its default for the open mode and clears
// all pages (initgraph and setgraphmode).
void reset_defaults();

// Starts mode m of S().driver: geometry, fresh pages, defaults, the device.
// Returns 0, or a result code with graphics closed.
int start_mode(int m);
// Closes the device (the printer prints first), gives back the pages and
// forgets the driver. A no-op when nothing is open.
void close_graphics();

// Opens a mode directly on the memory device, bypassing driver files.
// For the library's own tests and benchmarks.
void open_test_mode(int width, int height, int colours, int pages = 1,
                    int xasp = 10000, int yasp = 10000);

// Colour registers as the mode's colour model sets them up.
void reset_colour_registers();
// The colour registers changed: tell the device (it presents at once).
void colours_changed();
// The DAC register that pixel value v shows (through the palette registers
// for v below the palette size, straight for the rest of a 256-colour mode).
int dac_register(int pixel);
// 8-bit red, green, blue of every pixel value 0..colours-1 as the palette
// and DAC show it now; devices use it to present and to print.
using Rgb = std::array<std::uint8_t, 3>;
void visible_colours(std::array<Rgb, 256>& out);
// Pixels of the visual page changed: tell the device.
inline void pixels_changed() {
    State& s = S();
    if (s.active == s.visual && s.device) s.device->changed();
}

// The fill pattern bytes for a built-in pattern 0..11.
const std::array<std::uint8_t, 8>& builtin_fill(int pattern);

// Viewport-relative to screen coordinates.
inline int to_screen_x(int x) { return S().vp.x1 + x; }
inline int to_screen_y(int y) { return S().vp.y1 + y; }

// A clip rectangle in screen coordinates, inclusive.
struct ClipRect { int x1, y1, x2, y2; };
// The viewport when clipping is on, else the screen.
ClipRect clip_rect();

inline bool check_open() {
    if (S().open) return true;
    fail(grNoInitGraph);
    return false;
}

inline bool in_title_mode() {
    const State& s = S();
    return s.open && static_cast<std::size_t>(s.mode) < s.driver.modes.size() &&
           s.driver.modes[static_cast<std::size_t>(s.mode)].title;
}

}  // namespace graph::detail
