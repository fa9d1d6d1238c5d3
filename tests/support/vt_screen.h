// A small model of a terminal's screen for tests: feed it the bytes a
// program wrote to its terminal and read back what a person would see,
// character and colours cell by cell. It knows what text programs send
// (UTF-8, CR, LF, BS, cursor positions and moves, colours, erasing, the
// cursor's visibility) and skips any other sequence whole.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct Cell {
    char32_t ch = U' ';
    int fg = 39, bg = 49;  // SGR numbers: 30-37, 90-97 / 40-47; 39 and 49 the defaults
    bool blink = false;
};

class Screen {
public:
    // Both sizes must be at least 1: the cursor starts at cell (0, 0), and print() writes there
    // without a check.
    Screen(int cols, int rows) : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols * rows)) {}

    // Parser state lives in the members, so a sequence or a UTF-8 character may be split between
    // two calls.
    void feed(std::string_view bytes) {
        for (char b : bytes) byte(static_cast<unsigned char>(b));
    }

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // 0-based.
    const Cell& at(int x, int y) const { return cells_[static_cast<std::size_t>(y * cols_ + x)]; }
    int cursor_x() const { return x_; }
    int cursor_y() const { return y_; }
    bool cursor_visible() const { return visible_; }

    // Row y as UTF-8, trailing blanks dropped.
    std::string row(int y) const {
        std::u32string s;
        for (int x = 0; x < cols_; ++x) s += at(x, y).ch;
        // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
        // is erased and the row reads as empty.
        s.erase(s.find_last_not_of(U' ') + 1);
        std::string out;
        for (char32_t c : s) utf8(c, out);
        return out;
    }
    // The text of `n` cells from (x, y), as row() spells it.
    std::string text(int x, int y, int n) const {
        std::string out;
        // Stops at the right edge instead of running into the next row's cells; blanks are kept,
        // unlike in row().
        for (int i = 0; i < n && x + i < cols_; ++i) utf8(at(x + i, y).ch, out);
        return out;
    }

private:
    static void utf8(char32_t c, std::string& out) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    Cell& cell(int x, int y) { return cells_[static_cast<std::size_t>(y * cols_ + x)]; }

    // Keeps the column. On the last row the cursor stays and the contents scroll: the top row's
    // cells go and as many blank ones are added at the end, so the cell count holds.
    void line_feed() {
        if (y_ + 1 < rows_) {
            ++y_;
            return;
        }
        cells_.erase(cells_.begin(), cells_.begin() + cols_);
        cells_.resize(static_cast<std::size_t>(cols_ * rows_), blank());
    }

    // Erased and scrolled-in cells take the current background but the default foreground, so
    // clearing after SGR 44 gives a blue screen.
    Cell blank() const { return {U' ', 39, bg_, false}; }

    void print(char32_t c) {
        // A wrap left pending by the last column is carried out here: in 80 columns the 80th
        // character leaves the cursor at x 79 and the 81st moves to the next row. Filling the
        // bottom right cell therefore does not scroll by itself.
        if (wrap_) {
            x_ = 0;
            line_feed();
            wrap_ = false;
        }
        cell(x_, y_) = {c, fg_, bg_, blink_};
        if (x_ + 1 < cols_) ++x_;
        else wrap_ = true;  // the next character wraps
    }

    void byte(unsigned char b) {
        if (state_ == State::Escape) {
            state_ = b == '[' ? State::Csi : State::Ground;
            params_.clear();
            return;
        }
        if (state_ == State::Csi) {
            // A byte from 0x40 to 0x7E ends the sequence and selects the action; digits,
            // semicolons, '?' and spaces lie below that range and are collected.
            if (b >= 0x40 && b <= 0x7E) {
                state_ = State::Ground;
                control(static_cast<char>(b));
            } else {
                params_ += static_cast<char>(b);
            }
            return;
        }
        if (utf8_left_ > 0) {
            // Each continuation byte adds six bits: E2 96 88 starts as 2, becomes 0x96, then
            // 0x2588, and is printed when none are left.
            code_ = code_ << 6 | (b & 0x3F);
            if (--utf8_left_ == 0) print(code_);
            return;
        }
        switch (b) {
        case 0x1B: state_ = State::Escape; return;
        case '\r': x_ = 0; wrap_ = false; return;
        case '\n': line_feed(); wrap_ = false; return;
        case '\b': if (x_ > 0) --x_; wrap_ = false; return;
        case '\a': return;
        default: break;
        }
        if (b >= 0xE0) {
            code_ = b & 0x0F;
            utf8_left_ = 2;
        } else if (b >= 0xC0) {
            code_ = b & 0x1F;
            utf8_left_ = 1;
        } else if (b >= 0x20) {
            print(b);
        }
    }

    // Yields at least one number, so control() may read n[0]. Missing ones are 0: no parameters
    // give {0}, "5;10" gives {5, 10} and ";5" gives {0, 5}.
    std::vector<int> numbers() const {
        std::vector<int> n{0};
        for (char c : params_) {
            if (c == ';') n.push_back(0);
            else if (c >= '0' && c <= '9') n.back() = n.back() * 10 + (c - '0');
        }
        return n;
    }

    void control(char final) {
        // Must come before numbers(), which skips '?': otherwise "?25" would read as a plain 25.
        if (!params_.empty() && (params_[0] == '?' || params_.back() == ' ')) {
            if (params_ == "?25") {
                if (final == 'h') visible_ = true;
                if (final == 'l') visible_ = false;
            }
            return;  // other private modes, the cursor's shape
        }
        const std::vector<int> n = numbers();
        const int first = n[0];
        // An omitted or zero count means 1 for moves; first keeps the raw value because J, K and m
        // give 0 a meaning of its own.
        const int count = std::max(first, 1);
        wrap_ = false;
        switch (final) {
        case 'H': case 'f':
            // Positions arrive as row;column from 1: "5;10" puts y_ at 4 and x_ at 9, and values
            // past the edge stop at the last row or column.
            y_ = std::clamp(count - 1, 0, rows_ - 1);
            x_ = std::clamp((n.size() > 1 ? std::max(n[1], 1) : 1) - 1, 0, cols_ - 1);
            break;
        case 'A': y_ = std::max(y_ - count, 0); break;
        case 'B': y_ = std::min(y_ + count, rows_ - 1); break;
        case 'C': x_ = std::min(x_ + count, cols_ - 1); break;
        case 'D': x_ = std::max(x_ - count, 0); break;
        case 'J':
            if (first == 2 || first == 3) std::fill(cells_.begin(), cells_.end(), blank());
            else if (first == 0)
                std::fill(cells_.begin() + y_ * cols_ + x_, cells_.end(), blank());
            break;
        case 'K':
            if (first == 0) std::fill(cells_.begin() + y_ * cols_ + x_, cells_.begin() + (y_ + 1) * cols_, blank());
            break;
        case 'm':
            // Codes apply from left to right, so "0;31" resets and then sets red. A bare ESC [ m
            // arrives as {0} and resets too.
            for (int p : n) {
                if (p == 0) {
                    fg_ = 39;
                    bg_ = 49;
                    blink_ = false;
                } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97) || p == 39) {
                    fg_ = p;
                } else if ((p >= 40 && p <= 47) || p == 49) {
                    bg_ = p;
                } else if (p == 5) {
                    blink_ = true;
                } else if (p == 25) {
                    blink_ = false;
                }
            }
            break;
        default: break;
        }
    }

    enum class State { Ground, Escape, Csi };

    int cols_, rows_;
    std::vector<Cell> cells_;
    // Between bytes 0 <= x_ < cols_ and 0 <= y_ < rows_ hold, which the unchecked cell() and the
    // erase ranges rely on.
    int x_ = 0, y_ = 0;
    bool wrap_ = false;
    bool visible_ = true;
    int fg_ = 39, bg_ = 49;
    bool blink_ = false;
    State state_ = State::Ground;
    std::string params_;
    char32_t code_ = 0;
    int utf8_left_ = 0;
};

}  // namespace vt
