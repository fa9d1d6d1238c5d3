// The text screen's cells: the two-byte layout gettext and puttext hand
// over, copies that overlap as movetext's do, and the row versions a
// renderer trusts to skip rows nothing touched.
#include "text_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using console::text::Cell;
using console::text::Rect;
using console::text::Screen;

// Each cell its own character ('a' + x + 10 * y) and attribute (x + 16 * y).
Screen numbered(int cols, int rows) {
    Screen s(cols, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            s.set(x, y, {static_cast<std::uint8_t>('a' + x + 10 * y), static_cast<std::uint8_t>(x + 16 * y)});
    return s;
}

// Characters only: a wrong attribute does not show in a comparison made with this.
std::vector<std::string> chars(const Screen& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.rows(); ++y) {
        std::string row;
        for (int x = 0; x < s.cols(); ++x) row += static_cast<char>(s.at(x, y).ch);
        rows.push_back(row);
    }
    return rows;
}

TEST(TextScreen, ReadAndWriteAreCharacterThenAttributeRowByRow) {
    Screen s = numbered(4, 3);
    std::array<std::uint8_t, 8> buf{};
    // Both corners belong to the rectangle, so 2 x 2 cells of two bytes each need exactly the 8
    // bytes of buf. Cell 1, 1 gives 'a' + 11 = 'l' and 1 + 16 = 17.
    s.read({1, 1, 2, 2}, buf);
    EXPECT_EQ((std::array<std::uint8_t, 8>{'l', 17, 'm', 18, 'v', 33, 'w', 34}), buf);

    Screen t(4, 3);
    // The buffer holds no positions, so the same bytes can land in any rectangle of the same width
    // and height.
    t.write({2, 0, 3, 1}, buf);
    EXPECT_EQ((Cell{'l', 17}), t.at(2, 0));
    EXPECT_EQ((Cell{'m', 18}), t.at(3, 0));
    EXPECT_EQ((Cell{'v', 33}), t.at(2, 1));
    EXPECT_EQ((Cell{'w', 34}), t.at(3, 1));
    EXPECT_EQ((Cell{' ', 0x07}), t.at(1, 0));  // a new screen: blanks, light grey on black
}

TEST(TextScreen, CopiesAreTakenWholeBeforeTheyLand) {
    // x and y are where the top-left corner of from lands. In the first case a copy made cell by
    // cell from the left would read cells it had just written and turn "abcdef" into "aaaaef"
    // instead of "aabcef". The four directions together catch any fixed order of copying.
    struct Case {
        const char* what;
        Rect from;
        int x, y;
        std::vector<std::string> rows;
    } const cases[] = {
        {"right by one over itself", {0, 0, 2, 1}, 1, 0, {"aabcef", "kklmop", "uvwxyz"}},
        {"left by one over itself", {1, 0, 3, 1}, 0, 0, {"bcddef", "lmnnop", "uvwxyz"}},
        {"down by one over itself", {0, 0, 1, 1}, 0, 1, {"abcdef", "abmnop", "klwxyz"}},
        {"up by one over itself", {2, 1, 3, 2}, 2, 0, {"abmnef", "klwxop", "uvwxyz"}},
        {"to a place apart", {0, 0, 0, 0}, 5, 2, {"abcdef", "klmnop", "uvwxya"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s(6, 3);
        const char* rows[] = {"abcdef", "klmnop", "uvwxyz"};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x) s.set(x, y, {static_cast<std::uint8_t>(rows[y][x]), 7});
        s.copy(c.from, c.x, c.y);
        EXPECT_EQ(c.rows, chars(s));
    }
}

TEST(TextScreen, OnlyRowsThatChangedMoveTheirVersion) {
    Screen s(5, 4);
    const auto versions = [&] {
        std::vector<std::uint64_t> v;
        for (int y = 0; y < s.rows(); ++y) v.push_back(s.version(y));
        return v;
    };
    const std::vector<std::uint64_t> start = versions();

    // The cell holds these values already, and a version that moved here would make a renderer
    // look through the row for nothing.
    s.set(1, 1, {' ', 0x07});  // what it held already
    EXPECT_EQ(start, versions());

    s.set(1, 2, {'x', 0x07});
    std::vector<std::uint64_t> now = versions();
    EXPECT_EQ(start[0], now[0]);
    EXPECT_EQ(start[1], now[1]);
    EXPECT_NE(start[2], now[2]);
    EXPECT_EQ(start[3], now[3]);

    const std::vector<std::uint64_t> before = versions();
    // The x goes up from row 2 to row 1. Row 3 is blank before and after, yet its version moves as
    // well: a scroll counts as a change to every row of its rectangle, without comparing cells.
    s.scroll({0, 1, 4, 3}, 1, {' ', 0x07});
    now = versions();
    EXPECT_EQ(before[0], now[0]);
    for (int y = 1; y < 4; ++y) EXPECT_NE(before[static_cast<std::size_t>(y)], now[static_cast<std::size_t>(y)]);
    // A writer going round the calls says so itself.
    s.cells()[0] = {'q', 0x07};
    // Writing through cells() leaves the version as it was. Without this call a renderer that goes
    // by versions would skip the row.
    s.touched(0);
    EXPECT_NE(before[0], s.version(0));
}

TEST(TextScreen, FillsAndScrollsAreClippedToTheScreen) {
    Screen s = numbered(3, 3);
    // Clipped to row 2, columns 0 to 2, which turns "uvw" into "###".
    s.fill({-5, 2, 99, 99}, {'#', 7});
    // Clipped to columns 0 and 1 of all three rows and moved down by one: "ab" and "kl" each drop
    // a row, dots fill the top, and column 2 keeps "c", "m" and "#".
    s.scroll({-1, -1, 1, 5}, -1, {'.', 7});
    EXPECT_EQ((std::vector<std::string>{"..c", "abm", "kl#"}), chars(s));
    // All the old lines leave the rectangle, so the whole of it is filled with the blank cell
    // given.
    s.scroll(s.whole(), 7, {'-', 7});  // more lines than the rectangle has
    EXPECT_EQ((std::vector<std::string>{"---", "---", "---"}), chars(s));
}

}  // namespace
