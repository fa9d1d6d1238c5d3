// The fill style grid pages, predefined and user-defined: twelve equal boxes
// in three rows of four inside the viewport, each with the next style.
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

// The program's own twelve patterns, one byte a row from the top.
const std::array<std::array<long long, 8>, 12> kUserPatterns = {{
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC},
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, {0x00, 0x10, 0x28, 0x44, 0x28, 0x10, 0x00, 0x00},
    {0x00, 0x70, 0x20, 0x27, 0x25, 0x27, 0x04, 0x04}, {0x00, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x3C, 0x3C, 0x3C, 0x3C, 0x00, 0x00}, {0x00, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x00},
    {0x00, 0x00, 0x22, 0x08, 0x00, 0x22, 0x1C, 0x00}, {0xFF, 0x7E, 0x3C, 0x18, 0x18, 0x3C, 0x7E, 0xFF},
    {0x00, 0x10, 0x10, 0x7C, 0x10, 0x10, 0x00, 0x00}, {0x00, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x00},
}};

// A box of a grid as the page drew it: the fill in force, its corners, its
// outline and its label.
struct Box {
    std::vector<long long> fill;  // setfillstyle's or setfillpattern's arguments
    long long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool outlined = false;
    std::string label;
    long long label_x = 0, label_y = 0;
};

std::vector<Box> BoxesOf(const std::vector<std::string>& body) {
    std::vector<Box> boxes;
    std::vector<long long> fill;
    for (std::size_t i = 1; i < body.size(); ++i) {
        const std::string op = pagetest::Name(body[i]);
        const auto n = pagetest::Args(body[i]);
        if (op == "setfillstyle" || op == "setfillpattern") {
            fill = n;
        } else if (op == "bar") {
            boxes.push_back({fill, n[0], n[1], n[2], n[3], false, {}, 0, 0});
        } else if (op == "rectangle" && !boxes.empty() && !boxes.back().outlined) {
            const Box& b = boxes.back();
            EXPECT_EQ(n, (std::vector<long long>{b.x1, b.y1, b.x2, b.y2})) << "outlined where filled";
            boxes.back().outlined = true;
        } else if (op == "outtextxy" && !boxes.empty() && boxes.back().label.empty()) {
            boxes.back().label = pagetest::TextOf(body[i]);
            boxes.back().label_x = n[0], boxes.back().label_y = n[1];
        } else {
            ADD_FAILURE() << "not a call of a box: " << body[i];
        }
    }
    return boxes;
}

// Twelve boxes of one size in three rows of four, half a box apart and half
// a box in from the top left, inside the drawing viewport; filled and
// outlined in the highest colour, each showing the next style or pattern in
// reading order; the predefined styles numbered centred under their box.
TEST_F(FillGridPages, TwelveEqualBoxesInThreeRowsOfFourEachWithTheNextStyle) {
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
            const std::vector<Box> boxes = BoxesOf(body);
            ASSERT_EQ(12u, boxes.size());
            const long long bw = boxes[0].x2 - boxes[0].x1, bh = boxes[0].y2 - boxes[0].y1;
            EXPECT_GT(bw, 0);
            EXPECT_GT(bh, 0);
            EXPECT_EQ(bw / 2, boxes[0].x1) << "half a box in from the left";
            EXPECT_EQ(bh / 2, boxes[0].y1) << "half a box down from the top";
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                SCOPED_TRACE(k);
                const Box& b = boxes[k];
                const std::size_t row = k / 4, column = k % 4;
                EXPECT_EQ(bw, b.x2 - b.x1);
                EXPECT_EQ(bh, b.y2 - b.y1);
                EXPECT_EQ(boxes[row * 4].y1, b.y1) << "a row at one height";
                EXPECT_EQ(boxes[column].x1, b.x1) << "a column at one place";
                if (column > 0) {
                    EXPECT_EQ(3 * (bw / 2), b.x1 - boxes[k - 1].x1) << "half a box apart";
                }
                if (row > 0) {
                    EXPECT_EQ(3 * (bh / 2), b.y1 - boxes[k - 4].y1) << "half a box apart";
                }
                EXPECT_LE(b.x2, vp.w()) << "inside the viewport";
                EXPECT_LE(b.y2 + (user ? 0 : 4 + 8), vp.h()) << "inside the viewport, label and all";
                EXPECT_TRUE(b.outlined);
                if (user) {
                    std::vector<long long> want(kUserPatterns[k].begin(), kUserPatterns[k].end());
                    want.push_back(MaxColor);
                    EXPECT_EQ(want, b.fill);
                    EXPECT_EQ("", b.label);
                } else {
                    EXPECT_EQ(b.fill, (std::vector<long long>{static_cast<long long>(k), MaxColor}));
                    EXPECT_EQ(std::to_string(k), b.label);
                    EXPECT_EQ(b.x1 + bw / 2, b.label_x) << "centred under its box";
                    EXPECT_EQ(b.y2 + 4, b.label_y);
                }
            }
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
