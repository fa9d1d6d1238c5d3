/*
 * Draws console cells as pixels through the graphics library and keeps the window that goes with
 * them. graphics_window compares the current mode, page size and context with those it last saw,
 * and resets the shared window when they differ. A GraphicsPage borrows the library's state: its
 * constructor saves the settings and then changes them, its drawing methods rely on those changes,
 * and its destructor puts the saved ones back. It must therefore be short-lived, with no drawing
 * by the program in between.
 */
#include "conio_internal.h"

#include "state/context.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace classic::conio {
namespace {

using console::text::Cell;
using console::text::Rect;

constexpr int kSolidFill = 1, kUserFill = 12;
constexpr int kDefaultFont = 0, kHorizontal = 0, kLeftText = 0, kTopText = 2, kCopyPut = 0;

// What the graphics window belongs to: a new mode, or a new context (a
// test's), starts it afresh.
struct Owner {
    // Held only to be compared, never followed, so it does no harm if that context is gone.
    const graph::detail::Context* context = nullptr;
    int driver = 0, mode = -1, width = 0, height = 0;
    bool shown = false;
    friend bool operator==(const Owner&, const Owner&) = default;
};
Owner g_owner;
console::text::TextWindow g_window;

}  // namespace

bool graphics_shown() {
    const graph::detail::Context& ctx = graph::detail::context();
    const graph::detail::OpenMode& open = ctx.open_mode;
    const bool shown = open.is_open() && !open.in_text_mode() && !open.in_title_mode() && ctx.pages.count() > 0;
    // Forgetting the owner here makes the next graphics_window call start afresh, even when the
    // same mode at the same size comes back.
    if (!shown) g_owner.shown = false;
    return shown;
}

// Pixels beyond the last whole cell are not used: a height of 350 gives 43 rows and leaves 6 lines
// over. At least 1, so the window never has an empty size.
int graphics_cols() { return std::max(graph::detail::context().pages.width() / GraphicsPage::kCell, 1); }
int graphics_rows() { return std::max(graph::detail::context().pages.height() / GraphicsPage::kCell, 1); }

console::text::TextWindow& graphics_window() {
    const graph::detail::Context& ctx = graph::detail::context();
    // shown is true in this value, so an owner that graphics_shown has marked as not shown cannot
    // match it.
    const Owner now{&ctx, ctx.open_mode.driver_number(), ctx.open_mode.mode(), ctx.pages.width(), ctx.pages.height(),
                    true};
    if (!(g_owner == now)) {
        g_owner = now;
        g_window.reset(graphics_cols(), graphics_rows());
    }
    return g_window;
}

GraphicsPage::GraphicsPage() {
    graph::detail::Context& ctx = graph::detail::context();
    width_ = ctx.pages.width();
    height_ = ctx.pages.height();
    colours_ = std::max(ctx.pages.colours(), 1);
    active_ = ctx.pages.active();
    visual_ = ctx.pages.visual();
    // Whatever these calls report is ours; the program's pending result stays.
    result_ = ctx.registry.take_result();
    viewport_ = graph::getviewsettings();
    x_ = graph::getx();
    y_ = graph::gety();
    colour_ = graph::getcolor();
    fill_ = graph::getfillsettings();
    user_fill_ = graph::getfillpattern();
    text_ = graph::gettextsettings();

    // All settings have been read by now; from here on they change. Page coordinates then equal
    // screen pixels, because the viewport starts at 0, 0.
    if (active_ != visual_) graph::setactivepage(visual_);
    graph::setviewport(0, 0, width_ - 1, height_ - 1, true);
    graph::settextstyle(kDefaultFont, kHorizontal, 1);
    graph::settextjustify(kLeftText, kTopText);
}

GraphicsPage::~GraphicsPage() {
    graph::settextstyle(text_.font, text_.direction, text_.charsize);
    graph::settextjustify(text_.horiz, text_.vert);
    // A user pattern needs its eight bytes given back, which setfillstyle has no room for.
    if (fill_.pattern == kUserFill) graph::setfillpattern(user_fill_, fill_.color);
    else graph::setfillstyle(fill_.pattern, fill_.color);
    graph::setcolor(colour_);
    // Before moveto, because setviewport moves the position to the viewport's corner and x_, y_
    // are relative to that viewport.
    graph::setviewport(viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2, viewport_.clip);
    graph::moveto(x_, y_);
    if (active_ != visual_) graph::setactivepage(active_);
    graph::detail::Registry& registry = graph::detail::context().registry;
    // Drops whatever the calls above reported, then makes the saved result pending again unless it
    // was 0.
    registry.clear_result();
    if (result_) registry.fail(result_);
}

int GraphicsPage::colour_of(console::text::Attribute attr) const {
    // The background and bit 7 are ignored. In a mode of 4 colours, 14 becomes 14 & 3, which is 2.
    const int c = attr & 0x0F;
    if (c < colours_) return c;
    // A mode of 2 or 4 colours keeps the low bits, as the BIOS wrote them.
    return (colours_ & (colours_ - 1)) == 0 ? c & (colours_ - 1) : c % colours_;
}

void GraphicsPage::clear_pixels(int left, int top, int right, int bottom) {
    graph::setfillstyle(kSolidFill, 0);
    graph::bar(left, top, right, bottom);
}

void GraphicsPage::put(int x, int y, Cell c) {
    const int px = x * kCell, py = y * kCell;
    // Text drawing sets only the glyph's own pixels, so the old character has to be wiped first.
    clear_pixels(px, py, px + kCell - 1, py + kCell - 1);
    graph::setcolor(colour_of(c.attr));
    const char ch = static_cast<char>(c.ch);
    graph::outtextxy(px, py, std::string_view(&ch, 1));
}

void GraphicsPage::fill(const Rect& r, Cell) {
    // Both corners are inclusive, so the far one is a pixel short of the next cell: column 79 ends
    // at pixel 639.
    clear_pixels(r.left * kCell, r.top * kCell, (r.right + 1) * kCell - 1, (r.bottom + 1) * kCell - 1);
}

void GraphicsPage::scroll(const Rect& r, int lines, Cell blank) {
    if (lines == 0) return;
    // Nothing would be left to move, so the whole rectangle is just cleared. Positive lines move
    // the content up, negative ones down.
    if (lines >= r.height() || -lines >= r.height()) {
        fill(r, blank);
        return;
    }
    const int left = r.left * kCell, right = (r.right + 1) * kCell - 1;
    // Sized for one row of cells and reused for each row moved.
    std::vector<std::uint8_t> band(graph::imagesize(left, 0, right, kCell - 1));
    // One row of cells at a time, in the order that reads each row before
    // it is written over.
    const auto move_row = [&](int from, int to) {
        graph::getimage(left, from * kCell, right, from * kCell + kCell - 1, band);
        graph::putimage(left, to * kCell, band, kCopyPut);
    };
    if (lines > 0) {
        for (int y = r.top; y + lines <= r.bottom; ++y) move_row(y + lines, y);
        fill({r.left, r.bottom - lines + 1, r.right, r.bottom}, blank);
    } else {
        const int down = -lines;
        // Starts at the bottom: with rows 0 to 24 and down 2, row 22 goes to 24 first and 0 to 2
        // last, then rows 0 and 1 are cleared.
        for (int y = r.bottom; y - down >= r.top; --y) move_row(y - down, y);
        fill({r.left, r.top, r.right, r.top + down - 1}, blank);
    }
}

}  // namespace classic::conio
