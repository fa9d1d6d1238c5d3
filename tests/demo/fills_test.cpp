// The fill style grid pages, predefined and user-defined, against the
// positions and patterns their layout prescribes.
#include "kaleido.h"
#include "page_harness.h"
#include "pages.h"
#include "page_run.h"
#include "page_sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using pagetest::Call;

class FillGridPages : public ::testing::Test {
protected:
    void TearDown() override {
        console::clear_window_hooks();
        pagetest::Stop();
    }
};

std::string PatternText(const std::array<int, 8>& rows) {
    std::string out = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? ", " : "") + std::to_string(rows[i]);
    return out + "]";
}

TEST_F(FillGridPages, FillStyleGridsInRowsOfFour) {
    const std::array<std::array<int, 8>, 12> patterns = {{
        {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC},
        {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, {0x00, 0x10, 0x28, 0x44, 0x28, 0x10, 0x00, 0x00},
        {0x00, 0x70, 0x20, 0x27, 0x25, 0x27, 0x04, 0x04}, {0x00, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x00},
        {0x00, 0x00, 0x3C, 0x3C, 0x3C, 0x3C, 0x00, 0x00}, {0x00, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x00},
        {0x00, 0x00, 0x22, 0x08, 0x00, 0x22, 0x1C, 0x00}, {0xFF, 0x7E, 0x3C, 0x18, 0x18, 0x3C, 0x7E, 0xFF},
        {0x00, 0x10, 0x10, 0x7C, 0x10, 0x10, 0x00, 0x00}, {0x00, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x00},
    }};
    for (int mode : {1, 2, 3, 4}) {
        for (bool user : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (user ? " user" : " predefined"));
            pagetest::Start(pagetest::Opts(mode, "x"));
            if (user)
                UserFillDemo();
            else
                PredefinedFillDemo();
            const auto body = pagetest::Body(pagetest::Trace(), pagetest::PageFrame{MaxX, MaxY});
            const pagetest::Viewport vp = pagetest::BodyViewport(body);
            // From the right and bottom edges of the viewport.
            const long long bw = 2 * ((vp.x2 + 1) / 13), bh = 2 * ((vp.y2 - 10) / 10);
            std::vector<std::string> expected;
            int style = 0;
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 4; ++column, ++style) {
                    const long long x = bw / 2 + column * 3 * (bw / 2), y = bh / 2 + row * 3 * (bh / 2);
                    if (user)
                        expected.push_back("setfillpattern(" + PatternText(patterns[static_cast<std::size_t>(style)]) +
                                           ", " + std::to_string(MaxColor) + ")");
                    else
                        expected.push_back(Call("setfillstyle", {style, MaxColor}));
                    expected.push_back(Call("bar", {x, y, x + bw, y + bh}));
                    expected.push_back(Call("rectangle", {x, y, x + bw, y + bh}));
                    if (!user) expected.push_back(Call("outtextxy", {x + bw / 2, y + bh + 4, std::to_string(style)}));
                }
            EXPECT_EQ(expected, std::vector<std::string>(body.begin() + 1, body.end()));
            pagetest::Stop();
        }
    }
}

// Both grids on a 320 x 200 screen, taken at the prompt.
TEST(FillGridSheets, PredefinedAndUser) {
    pagetest::ExpectSheetAtPrompt("pages/fill-predefined", 3, PredefinedFillDemo);
    pagetest::ExpectSheetAtPrompt("pages/fill-user", 3, UserFillDemo);
}

}  // namespace
