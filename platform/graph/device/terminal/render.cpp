#include "render.h"
#include "dos.h"

#include "../present.h"

#include <chafa.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace graph::detail::terminal {
namespace {

constexpr int kSixelBand = 6;

struct Named {
    const char* name;
    Protocol protocol;
};
constexpr Named kNames[] = {
    {"symbols", Protocol::Symbols},
    {"sixel", Protocol::Sixel},
    {"kitty", Protocol::Kitty},
    {"iterm", Protocol::Iterm},
};

// "CSI row ; col H", 1-based.
std::string cursor_to(int row, int col) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

ChafaCanvasMode canvas_mode(CellColours colours) {
    switch (colours) {
    case CellColours::Direct: return CHAFA_CANVAS_MODE_TRUECOLOR;
    case CellColours::Indexed256: return CHAFA_CANVAS_MODE_INDEXED_240;
    case CellColours::Indexed16: break;
    }
    return CHAFA_CANVAS_MODE_INDEXED_16;
}

ChafaPixelMode pixel_mode(Protocol protocol) {
    switch (protocol) {
    case Protocol::Sixel: return CHAFA_PIXEL_MODE_SIXELS;
    case Protocol::Kitty: return CHAFA_PIXEL_MODE_KITTY;
    case Protocol::Iterm: return CHAFA_PIXEL_MODE_ITERM2;
    case Protocol::Symbols: break;
    }
    return CHAFA_PIXEL_MODE_SYMBOLS;
}

}  // namespace

std::optional<Protocol> protocol_named(std::string_view name) {
    for (const Named& n : kNames)
        if (dos::same_ignoring_case(name, n.name)) return n.protocol;
    return std::nullopt;
}

const char* protocol_name(Protocol protocol) {
    for (const Named& n : kNames)
        if (n.protocol == protocol) return n.name;
    return "symbols";
}

Layout fit(int width, int height, int xasp, int yasp, const Screen& screen, Protocol protocol) {
    const int cw = std::max(screen.cell_w, 1), ch = std::max(screen.cell_h, 1);
    const int cols = std::max(screen.cols, 1);
    int rows = std::max(screen.rows, 1);
    if (protocol != Protocol::Symbols && rows > 1) --rows;
    const Size d = display_size(width, height, xasp, yasp, 1);
    const double scale = std::min(static_cast<double>(cols) * cw / d.w, static_cast<double>(rows) * ch / d.h);
    Layout l;
    l.cols = std::clamp(static_cast<int>(std::lround(d.w * scale / cw)), 1, cols);
    l.rows = std::clamp(static_cast<int>(std::lround(d.h * scale / ch)), 1, rows);
    l.col = (cols - l.cols) / 2;
    l.row = (rows - l.rows) / 2;
    l.cell_w = cw;
    l.cell_h = ch;
    l.width = l.cols * cw;
    l.height = l.rows * ch;
    if (protocol == Protocol::Sixel) l.height = std::max(kSixelBand, l.height / kSixelBand * kSixelBand);
    return l;
}

void scale_nearest(const Picture& p, int width, int height, std::uint8_t* rgba) {
    std::vector<int> xs(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        xs[static_cast<std::size_t>(x)] =
            static_cast<int>((2 * static_cast<long long>(x) + 1) * p.width / (2 * static_cast<long long>(width)));
    for (int y = 0; y < height; ++y) {
        const long long sy = (2 * static_cast<long long>(y) + 1) * p.height / (2 * static_cast<long long>(height));
        const std::uint8_t* row = p.pixels + sy * p.stride;
        for (int x = 0; x < width; ++x) {
            const Rgb& c = (*p.colours)[row[xs[static_cast<std::size_t>(x)]]];
            *rgba++ = c[0];
            *rgba++ = c[1];
            *rgba++ = c[2];
            *rgba++ = 0xFF;
        }
    }
}

struct Renderer::Chafa {
    Protocol protocol;
    ChafaTermInfo* info = nullptr;
    ChafaCanvasConfig* config = nullptr;
    ChafaSymbolMap* symbols = nullptr;
    ChafaCanvas* canvas = nullptr;
    Layout layout{};
    std::vector<std::uint8_t> rgba;

    ~Chafa() {
        if (canvas) chafa_canvas_unref(canvas);
        if (symbols) chafa_symbol_map_unref(symbols);
        if (config) chafa_canvas_config_unref(config);
        if (info) chafa_term_info_unref(info);
    }
};

Renderer::Renderer(Protocol protocol, CellColours colours) : chafa_(std::make_unique<Chafa>()) {
    Chafa& c = *chafa_;
    c.protocol = protocol;
    // The fallback entry knows every sequence; which of them the terminal
    // understands was settled when the protocol was chosen.
    c.info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
    // Every frame is a new image of the same id, which replaces the one
    // before instead of piling up; quiet, or the terminal's "OK" would come
    // in as keys; the cursor stays, so an image at the bottom cannot scroll.
    chafa_term_info_set_seq(c.info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1,
                            "\x1b_Ga=T,i=1,q=2,C=1,f=%1,s=%2,v=%3,c=%4,r=%5,m=1\x1b\\", nullptr);
    c.config = chafa_canvas_config_new();
    chafa_canvas_config_set_pixel_mode(c.config, pixel_mode(protocol));
    chafa_canvas_config_set_canvas_mode(c.config, protocol == Protocol::Symbols ? canvas_mode(colours)
                                                                                : CHAFA_CANVAS_MODE_TRUECOLOR);
    // A mode has at most 256 colours: no dithering, every colour as it is.
    chafa_canvas_config_set_dither_mode(c.config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(c.config, FALSE);
    c.symbols = chafa_symbol_map_new();
    if (colours == CellColours::Indexed16) {
        // The console fonts of the 16-colour terminals have little more.
        chafa_symbol_map_add_by_tags(c.symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HALF |
                                                                             CHAFA_SYMBOL_TAG_SOLID |
                                                                             CHAFA_SYMBOL_TAG_SPACE));
    } else {
        chafa_symbol_map_add_by_tags(c.symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK |
                                                                             CHAFA_SYMBOL_TAG_BORDER |
                                                                             CHAFA_SYMBOL_TAG_SPACE));
        chafa_symbol_map_remove_by_tags(c.symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE |
                                                                                CHAFA_SYMBOL_TAG_BAD));
    }
    chafa_canvas_config_set_symbol_map(c.config, c.symbols);
}

Renderer::~Renderer() = default;

std::string Renderer::render(const Picture& picture, const Layout& layout) {
    Chafa& c = *chafa_;
    if (!c.canvas || !(layout == c.layout)) {
        if (c.canvas) chafa_canvas_unref(c.canvas);
        chafa_canvas_config_set_geometry(c.config, layout.cols, layout.rows);
        chafa_canvas_config_set_cell_geometry(c.config, layout.cell_w, layout.cell_h);
        c.canvas = chafa_canvas_new(c.config);
        c.layout = layout;
    }
    std::string out;
    if (c.protocol == Protocol::Symbols) {
        // The cells work out their own colours from the whole picture.
        c.rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
        scale_nearest(picture, picture.width, picture.height, c.rgba.data());
        chafa_canvas_draw_all_pixels(c.canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, c.rgba.data(), picture.width,
                                     picture.height, picture.width * 4);
        GString* text = chafa_canvas_print(c.canvas, c.info);
        // One line per row, each placed, so nothing scrolls and the picture
        // can stand anywhere on the screen.
        std::string_view rest(text->str, text->len);
        for (int row = 0; row < layout.rows && !rest.empty(); ++row) {
            const std::size_t nl = rest.find('\n');
            out += cursor_to(layout.row + row, layout.col);
            out += rest.substr(0, nl);
            rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        }
        g_string_free(text, TRUE);
        return out;
    }
    // Pixel art scaled sharply: each pixel repeated a whole number of times,
    // to the image's size or just above it, and chafa's smooth reduction for
    // the rest. At a whole factor every pixel keeps its exact colour; below
    // one no line falls out of the picture.
    const int w = picture.width * ((layout.width + picture.width - 1) / picture.width);
    const int h = picture.height * ((layout.height + picture.height - 1) / picture.height);
    c.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    scale_nearest(picture, w, h, c.rgba.data());
    chafa_canvas_draw_all_pixels(c.canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, c.rgba.data(), w, h, w * 4);
    GString* image = chafa_canvas_print(c.canvas, c.info);
    out = cursor_to(layout.row, layout.col);
    out.append(image->str, image->len);
    g_string_free(image, TRUE);
    return out;
}

}  // namespace graph::detail::terminal
