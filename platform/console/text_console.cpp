/*
 * Keeps the program's text screen and sends its changes to the output. Calls that change the
 * screen or cursor go through changed to present, where a terminal gets the renderer's bytes and
 * other outputs get the characters that write collected in pending_. present hands these to the
 * output's buffer; sync and finish also flush it. the_console connects all this to standard output
 * and has finish run at the end of the program.
 */
#include "text_console.h"

#include "dos.h"
#include "terminal_modes.h"

#include <algorithm>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace console::text {
namespace {

constexpr int kMaxSide = 255;

View stdout_view() {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return {};
    return {ws.ws_col, ws.ws_row};
}

void stdout_write(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }
void stdout_flush() { std::fflush(stdout); }

void finish_at_end() { the_console().finish(); }

}  // namespace

// For kC80 a 120 x 20 terminal gives a 120 x 25 screen, of which the renderer draws the top 20
// rows.
View mode_size(int mode, View terminal) {
    switch (mode) {
    case kBW40: case kC40: return {40, 25};
    case kC4350: return {80, 50};
    case kBW80: case kC80: case kMono:
        return {std::clamp(terminal.cols, 80, kMaxSide), std::clamp(terminal.rows, 25, kMaxSide)};
    default: return {0, 0};
    }
}

TextConsole::TextConsole(const Output& out) : out_(out) {
    if (out_.terminal && out_.view) view_ = out_.view();
    const View size = mode_size(mode_, out_.terminal ? view_ : View{});
    screen_.resize(size.cols, size.rows);
    window_.reset(size.cols, size.rows);
}

void TextConsole::write(std::string_view text) {
    for (char c : text) {
        const auto ch = static_cast<std::uint8_t>(c);
        // Read before put, which may move the cursor to another row; the teletype needs the row
        // the character was written on.
        const int row = window_.surface_y();
        const Wrote what = window_.put(surface_, ch, attr_);
        if (!out_.terminal) teletype_.put(ch, what, row, pending_);
        else if (what == Wrote::Bell) bell_ = true;
    }
    changed();
}

void TextConsole::clear() {
    window_.clear(surface_, attr_);
    // The program's own output (printf) may stand there: drawn over too.
    renderer_.forget(window_.rect());
    changed();
}

bool TextConsole::set_mode(int mode) {
    // The mode being left becomes the last one, so repeated kLastMode calls swap: after kC80 then
    // kBW40, the first gives kC80 and the next kBW40.
    if (mode == kLastMode) mode = last_mode_;
    const View size = mode_size(mode, out_.terminal ? view_ : View{});
    if (size.cols == 0) return false;
    last_mode_ = mode_;
    mode_ = mode;
    screen_.resize(size.cols, size.rows);
    window_.reset(size.cols, size.rows);
    attr_ = normal_;
    changed();
    return true;
}

void TextConsole::set_cursor_shape(CursorShape shape) {
    shape_ = shape;
    changed();
}

void TextConsole::changed() {
    used_ = true;
    present();
}

void TextConsole::present(bool at_end) {
    // Returning here keeps pending_ and bell_, so both wait for a later call.
    if (!at_end && hidden_ && hidden_()) return;
    if (out_.terminal && used_) {
        renderer_.render(screen_, window_.surface_x(), window_.surface_y(), shape_, view_, pending_);
        if (bell_) pending_ += '\a';
        // Handed over before the bytes below are written, so the undo is in place by the time a
        // cursor change reaches the output.
        if (std::string leave = renderer_.leave(); leave != leave_) {
            leave_ = std::move(leave);
            if (out_.leave) out_.leave(leave_);
        }
    }
    bell_ = false;
    if (pending_.empty()) return;
    if (out_.write) out_.write(pending_);
    pending_.clear();
}

void TextConsole::sync() {
    // The new size affects what render draws; the cells keep their size until set_mode.
    if (out_.terminal && out_.view) view_ = out_.view();
    present();
    // The program's own prompt too (printf without a line end, then getch).
    if (out_.flush) out_.flush();
}

void TextConsole::finish() {
    if (!used_) return;
    // This comes first, since it may still change the cursor state that leave must undo.
    present(true);
    if (out_.terminal) {
        pending_ = renderer_.leave();
        if (out_.write && !pending_.empty()) out_.write(pending_);
        pending_.clear();
    }
    if (out_.flush) out_.flush();
}

TextConsole& the_console() {
    // Never destroyed: exit procedures may still write at the end.
    static TextConsole* console = [] {
        Output out;
        out.terminal = ::isatty(STDOUT_FILENO) == 1;
        out.view = stdout_view;
        out.write = stdout_write;
        out.flush = stdout_flush;
        out.leave = set_text_leave;
        auto* c = new TextConsole(out);
        dos::add_end_hook(finish_at_end);
        return c;
    }();
    return *console;
}

}  // namespace console::text
