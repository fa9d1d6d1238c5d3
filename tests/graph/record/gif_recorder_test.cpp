// The GIF recorder fed by hand: which frames it writes, for how long each
// lasts, which pixels and which colours.
#include "fixture.h"
#include "record_fixture.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace recordtest;
using graph::detail::GifRecorder;
using coretest::TempDir;

constexpr int kW = 64, kH = 32;

// Picture k of a numbered set: all 0 but pixel (k, k) (none for k = 0).
Screen picture(int k) {
    Screen s(kW, kH, 16);
    // The value runs from 1 to 15 and is never 0, so each picture with k > 0 differs from picture
    // 0. The row wraps at kH, the column does not, so k must stay below kW.
    if (k > 0) s.at(k, k % kH) = static_cast<std::uint8_t>(1 + k % 15);
    return s;
}

// One frame read back from the file. The delay is in hundredths of a second, the unit GIF stores,
// while the cases give their times in milliseconds.
struct Expected {
    int delay;
    int picture;          // what the screen shows after this frame
    bool one_pixel = false;  // a frame that only carries time
};

// One recording: the frames in order of time, the moment it is finished, which ends the last
// frame, and what the file must then hold.
struct Case {
    const char* name;
    std::vector<std::pair<long long, int>> frames;  // (ms, picture)
    long long finish_ms;
    std::vector<Expected> expected;
};

TEST(GifRecorder, EachFrameLastsTheRealTimeUntilTheNextChange) {
    // A delay is the difference of two rounded times, not a rounded difference: 33, 66, 99 and 132
    // ms round to 3, 7, 10 and 13 cs, giving 3, 4, 3, 3. GIF keeps a delay in 16 bits, so 70000 cs
    // becomes 65535 + 4465. For 65536 cs a full first piece would leave 1 cs, below the least of
    // 2, so the split is 65533 + 3.
    const Case cases[] = {
        {"each change lasts until the next", {{0, 0}, {100, 1}, {250, 2}}, 400, {{10, 0}, {15, 1}, {15, 2}}},
        {"an unchanged frame adds its time to the one before",
         {{0, 0}, {100, 0}, {200, 1}, {260, 1}}, 300, {{20, 0}, {10, 1}}},
        {"frames closer than 2 cs merge, the later picture stands",
         {{0, 0}, {5, 1}, {100, 2}}, 200, {{10, 1}, {10, 2}}},
        {"merges chain from the first frame of the run",
         {{0, 0}, {8, 1}, {14, 2}, {100, 3}}, 200, {{10, 2}, {10, 3}}},
        {"hundredths are counted from the start, so rounding never adds up",
         {{0, 0}, {33, 1}, {66, 2}, {99, 3}}, 132, {{3, 0}, {4, 1}, {3, 2}, {3, 3}}},
        {"a merge back to the picture shown keeps its time",
         {{0, 0}, {100, 1}, {105, 0}, {200, 2}}, 300, {{10, 0}, {10, 0, true}, {10, 2}}},
        {"longer than 655.35 s goes on in a one-pixel frame",
         {{0, 0}, {700000, 1}}, 700100, {{65535, 0}, {4465, 0, true}, {10, 1}}},
        {"no piece of a long delay is shorter than 2 cs",
         {{0, 0}, {655360, 1}}, 655460, {{65533, 0}, {3, 0, true}, {10, 1}}},
        {"the last frame lasts at least 2 cs", {{0, 0}}, 0, {{2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        GifRecorder rec;
        ASSERT_TRUE(rec.start(dir / "run.gif"));
        // The Screen is a temporary that ends with this statement, so the recorder has to keep its
        // own copy of the pixels for comparing with the next frame.
        for (const auto& [ms, k] : c.frames) ASSERT_TRUE(rec.frame(picture(k).frame(ms)));
        ASSERT_TRUE(rec.finish(at_ms(c.finish_ms))) << rec.error();

        const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
        ASSERT_EQ("", gif.error);
        // The loop below indexes the frames by the expected count, so a wrong count must stop the
        // test here.
        ASSERT_EQ(c.expected.size(), gif.frames.size());
        EXPECT_EQ(static_cast<int>(c.expected.size()), rec.frames_written());
        const auto shown = giftest::screens(gif);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const giftest::Frame& f = gif.frames[i];
            EXPECT_EQ(c.expected[i].delay, f.delay);
            // Frames hold just the changed rectangle and build on what is already on the screen,
            // so none may be cleared away when its time is over.
            EXPECT_EQ(DISPOSE_DO_NOT, f.disposal);
            if (c.expected[i].one_pixel) {
                EXPECT_EQ(1, f.width * f.height);
            }
            // The comparison is of the whole screen after this frame, not of the frame's own
            // pixels, which may cover a single point.
            EXPECT_TRUE(shown[i] == picture(c.expected[i].picture).shown());
        }
    }
}

TEST(GifRecorder, OnlyTheRectangleWhoseColoursChangedIsWritten) {
    TempDir dir;
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif"));
    Screen s(kW, kH, 16);
    // Values 3 and 4 now show the same colour. This is set before the first frame, so the table
    // does not change during the recording.
    s.rgb[4] = s.rgb[3];
    ASSERT_TRUE(rec.frame(s.frame(0)));
    s.fill(10, 5, 19, 7, 3);
    s.at(30, 12) = 7;
    ASSERT_TRUE(rec.frame(s.frame(100)));
    // Taken before the bar's values change from 3 to 4, to be compared with the second frame
    // written.
    const std::vector<std::uint32_t> after_bar = s.shown();
    // Other values, the same colours: nothing a viewer could see changed.
    s.fill(10, 5, 19, 7, 4);
    ASSERT_TRUE(rec.frame(s.frame(200)));
    s.at(0, 31) = 1;
    ASSERT_TRUE(rec.frame(s.frame(300)));
    ASSERT_TRUE(rec.finish(at_ms(400)));

    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ASSERT_EQ("", gif.error);
    ASSERT_EQ(3u, gif.frames.size());
    const auto rect = [](const giftest::Frame& f) { return std::array{f.left, f.top, f.width, f.height}; };
    EXPECT_EQ((std::array{0, 0, kW, kH}), rect(gif.frames[0]));
    // The box holds both changes of that frame: the bar from (10, 5) to (19, 7) and the pixel at
    // (30, 12), so 30 - 10 + 1 = 21 wide and 12 - 5 + 1 = 8 high.
    EXPECT_EQ((std::array{10, 5, 21, 8}), rect(gif.frames[1]));
    EXPECT_EQ((std::array{0, 31, 1, 1}), rect(gif.frames[2]));
    // The frame at 200 ms wrote nothing, so this one lasts from 100 to 300 ms.
    EXPECT_EQ(20, gif.frames[1].delay);
    const auto shown = giftest::screens(gif);
    EXPECT_TRUE(shown[1] == after_bar);
    EXPECT_TRUE(shown[2] == s.shown());
}

TEST(GifRecorder, ColoursAreExactWithTheFramesOwnTableWhereTheyDiffer) {
    TempDir dir;
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif"));
    Screen s(kW, kH, 16);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) s.at(x, y) = static_cast<std::uint8_t>(x % 15);  // 15 is never used
    // A copy of the colours of the first frame, which become the global table; it is needed later
    // to go back to them and to check the file.
    const Table first = s.rgb;
    std::vector<std::vector<std::uint32_t>> expected;
    ASSERT_TRUE(rec.frame(s.frame(0)));
    expected.push_back(s.shown());
    // One colour changes: the columns of value 5, 5 + 15 = 20, ... 50.
    s.rgb[5] = {0x12, 0x34, 0x56};
    ASSERT_TRUE(rec.frame(s.frame(100)));
    expected.push_back(s.shown());
    // Pixels change under the same new colours: still not the global table.
    s.fill(40, 10, 41, 11, 9);
    ASSERT_TRUE(rec.frame(s.frame(200)));
    expected.push_back(s.shown());
    // A colour no pixel shows: nothing to see, no frame.
    s.rgb[15] = {1, 2, 3};
    // Nothing is pushed to expected here, so the list keeps one entry for each frame written.
    ASSERT_TRUE(rec.frame(s.frame(300)));
    // Back to the first colours: the global table again.
    s.rgb = first;
    ASSERT_TRUE(rec.frame(s.frame(400)));
    expected.push_back(s.shown());
    ASSERT_TRUE(rec.finish(at_ms(500)));

    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ASSERT_EQ("", gif.error);
    ASSERT_EQ(4u, gif.frames.size());
    ASSERT_EQ(16u, gif.global.size());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(first[static_cast<std::size_t>(i)], gif.global[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(gif.frames[0].local.empty());
    ASSERT_EQ(16u, gif.frames[1].local.size());
    EXPECT_EQ((giftest::Rgb{0x12, 0x34, 0x56}), gif.frames[1].local[5]);
    // The frame changed just a few pixels to value 9, whose colour is the global one, yet it
    // carries a table of its own because the screen's colours still differ from the global table.
    EXPECT_EQ(16u, gif.frames[2].local.size());
    EXPECT_TRUE(gif.frames[3].local.empty());
    // Value 5 sits in columns 5, 20, 35 and 50 over the full height, so the box is 50 - 5 + 1 = 46
    // wide.
    EXPECT_EQ((std::array{5, 0, 46, kH}), (std::array{gif.frames[1].left, gif.frames[1].top, gif.frames[1].width,
                                                      gif.frames[1].height}));
    EXPECT_EQ(20, gif.frames[2].delay);  // the invisible change added its time
    const auto shown = giftest::screens(gif);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(shown[i] == expected[i]) << "frame " << i;
}

TEST(GifRecorder, ColourTablesHoldThePowerOfTwoAtOrAboveTheColourCount) {
    // Pairs of colour count and table size. GIF has no table smaller than 2, so a single colour
    // still gets 2 entries; 100 is rounded up to 128.
    const std::pair<int, std::size_t> cases[] = {{1, 2}, {2, 2}, {3, 4}, {4, 4}, {16, 16}, {100, 128}, {256, 256}};
    for (const auto& [colours, size] : cases) {
        SCOPED_TRACE(colours);
        TempDir dir;
        GifRecorder rec;
        ASSERT_TRUE(rec.start(dir / "run.gif"));
        Screen s(16, 16, colours);
        // The 256 pixels run through the values below the colour count, so even with 256 colours
        // each table entry is used.
        for (int i = 0; i < 256; ++i) s.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % colours);
        ASSERT_TRUE(rec.frame(s.frame(0)));
        ASSERT_TRUE(rec.finish(at_ms(100)));
        const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
        ASSERT_EQ("", gif.error);
        EXPECT_EQ(size, gif.global.size());
        ASSERT_EQ(1u, gif.frames.size());
        EXPECT_TRUE(gif.frames[0].pixels == s.pixels);
        EXPECT_TRUE(giftest::screens(gif)[0] == s.shown());
    }
}

TEST(GifRecorder, PixelValuesPastTheColoursAreTakenWithinTheTable) {
    TempDir dir;
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif"));
    Screen s(4, 1, 16);
    s.pixels = {0x13, 0xFF, 2, 0xF0};
    ASSERT_TRUE(rec.frame(s.frame(0)));
    ASSERT_TRUE(rec.finish(at_ms(100)));
    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ASSERT_EQ(1u, gif.frames.size());
    // With 16 colours a value counts modulo 16: 0x13 is 19 and becomes 3, 0xFF becomes 15, 0xF0
    // becomes 0.
    EXPECT_EQ((std::vector<std::uint8_t>{3, 15, 2, 0}), gif.frames[0].pixels);
}

TEST(GifRecorder, TheFileIsAGif89aThatLoopsForEver) {
    TempDir dir;
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif"));
    ASSERT_TRUE(rec.frame(picture(0).frame(0)));
    ASSERT_TRUE(rec.frame(picture(1).frame(100)));
    ASSERT_TRUE(rec.finish(at_ms(200)));
    EXPECT_FALSE(rec.recording());
    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ASSERT_EQ("", gif.error);
    EXPECT_EQ("GIF89a", gif.signature);
    // In the looping extension of GIF a count of 0 means repeat without end.
    EXPECT_EQ(0, gif.loop_count);
    EXPECT_TRUE(gif.ends_with_trailer);
    EXPECT_EQ(kW, gif.width);
    EXPECT_EQ(kH, gif.height);
}

TEST(GifRecorder, TheLimitEndsTheRecordingThatLongAfterItsFirstFrame) {
    TempDir dir;
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif", std::chrono::seconds(5)));
    rec.set_limit(std::chrono::seconds(1));  // the limit may come after the file
    ASSERT_TRUE(rec.frame(picture(0).frame(0)));
    ASSERT_TRUE(rec.frame(picture(1).frame(500)));
    EXPECT_TRUE(rec.recording());
    // This frame comes after the limit of 1000 ms. It ends the recording and its picture is not
    // written, but the call still succeeds.
    ASSERT_TRUE(rec.frame(picture(2).frame(1200)));
    // Over: the file is in place already, and later frames change nothing.
    EXPECT_FALSE(rec.recording());
    const std::string done = coretest::read_bytes(dir / "run.gif");
    EXPECT_TRUE(rec.frame(picture(3).frame(1300)));
    EXPECT_TRUE(rec.finish(at_ms(3000)));
    EXPECT_EQ(done, coretest::read_bytes(dir / "run.gif"));

    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ASSERT_EQ("", gif.error);
    ASSERT_EQ(2u, gif.frames.size());
    EXPECT_EQ(50, gif.frames[0].delay);
    // The last frame is cut at the limit: from 500 to 1000 ms, not to the 1200 ms of the frame
    // that ended the recording.
    EXPECT_EQ(50, gif.frames[1].delay);

    // Finished before the limit: the last frame lasts until the end.
    ASSERT_TRUE(rec.start(dir / "short.gif", std::chrono::seconds(10)));
    ASSERT_TRUE(rec.frame(picture(0).frame(0)));
    ASSERT_TRUE(rec.finish(at_ms(2500)));
    EXPECT_EQ(250, giftest::total_delay(giftest::read_gif(dir / "short.gif")));
}

TEST(GifRecorder, FramesOfAnotherSizeAreIgnoredAndAMissingPageIsBlank) {
    TempDir dir;
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif"));
    Screen blank(kW, kH, 16);
    RecordedFrame none = blank.frame(0);
    // The size and colours stay valid and just the pixels are missing, so the recorder still
    // learns the size of the picture from this first frame.
    none.pixels = nullptr;
    ASSERT_TRUE(rec.frame(none));
    Screen other(kH, kH, 16);
    other.at(1, 1) = 3;
    ASSERT_TRUE(rec.frame(other.frame(100)));
    ASSERT_TRUE(rec.frame(picture(2).frame(200)));
    ASSERT_TRUE(rec.finish(at_ms(300)));
    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ASSERT_EQ(2u, gif.frames.size());
    // The frame of another size at 100 ms was accepted but left no trace, so the blank one lasts
    // until 200 ms.
    EXPECT_EQ(20, gif.frames[0].delay);
    const auto shown = giftest::screens(gif);
    EXPECT_TRUE(shown[0] == blank.shown());
    EXPECT_TRUE(shown[1] == picture(2).shown());
}

// A row stride wider than the picture: only the picture's own bytes count.
TEST(GifRecorder, RowsAreReadByTheirStride) {
    TempDir dir;
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif"));
    const Table rgb = odd_colours();
    std::vector<std::uint8_t> page(10 * 3, 9);  // 9: bytes past each row
    // Pixels count 0 to 11 across the rows. A reader that ignored the stride of 10 would take four
    // bytes of 9 as its second row.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) page[static_cast<std::size_t>(y * 10 + x)] = static_cast<std::uint8_t>(y * 4 + x);
    ASSERT_TRUE(rec.frame({{page.data(), 4, 3, 10, 16, 0, &rgb}, at_ms(0)}));
    ASSERT_TRUE(rec.finish(at_ms(100)));
    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ASSERT_EQ(1u, gif.frames.size());
    EXPECT_EQ((std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), gif.frames[0].pixels);
}

}  // namespace

namespace {

// True-colour frames: each gets a table of its own colours, exact while a
// frame holds at most 256 of them, else the nearest of a fixed cube.
TEST(GifRecorder, TrueColourFramesGetTablesOfTheirOwnColours) {
    TempDir dir;
    GifRecorder rec;
    ASSERT_TRUE(rec.start(dir / "run.gif"));
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kW * kH));
    const graph::detail::RgbTable classic{};
    // Reads px by reference, so each call sees what the array holds at that moment. The stride is
    // in bytes, four for each pixel, and the last value gives that pixel width.
    auto frame = [&](long long ms) {
        RecordedFrame f;
        static_cast<graph::detail::Frame&>(f) = {reinterpret_cast<const std::uint8_t*>(px.data()), kW, kH,
                                                 static_cast<std::size_t>(kW) * 4, 16, 0, &classic, 4};
        f.time = at_ms(ms);
        return f;
    };
    // The page keeps red in the lowest byte, the screens read back keep it in the highest, so red
    // and blue change places: 0x0000FF becomes 0xFF0000.
    auto as_shown = [](std::uint32_t v) { return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF); };
    // 200 colours: exact.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint32_t>((i % 200) * 0x010307 + 0x102030) & 0xFFFFFF;
    std::vector<std::uint32_t> first(px.size());
    for (std::size_t i = 0; i < px.size(); ++i) first[i] = as_shown(px[i]);
    ASSERT_TRUE(rec.frame(frame(0)));
    // 2048 colours: each within half a step of the cube's levels.
    std::vector<std::uint32_t> second(px.size());
    for (std::size_t i = 0; i < px.size(); ++i) {
        // The multiplier is odd, so the low 24 bits differ for each i and the 2048 pixels all have
        // different colours, far more than a table of 256 can hold.
        px[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
        second[i] = as_shown(px[i]);
    }
    ASSERT_TRUE(rec.frame(frame(100)));
    ASSERT_TRUE(rec.finish(at_ms(200)));

    const giftest::Gif gif = giftest::read_gif(dir / "run.gif");
    ASSERT_EQ("", gif.error);
    ASSERT_EQ(2u, gif.frames.size());
    const auto shown = giftest::screens(gif);
    EXPECT_TRUE(shown[0] == first);
    int worst[3] = {0, 0, 0};
    for (std::size_t i = 0; i < px.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            // The shift picks the channel: 16 for red, 8 for green, 0 for blue.
            const int a = static_cast<int>(shown[1][i] >> (16 - 8 * c) & 0xFF), b = static_cast<int>(second[i] >> (16 - 8 * c) & 0xFF);
            worst[c] = std::max(worst[c], std::abs(a - b));
        }
    // The cube has 6 x 8 x 5 = 240 colours, which fit one table. The bounds are half a step
    // rounded up: 51 / 2 = 25.5 gives 26.
    EXPECT_LE(worst[0], 26);  // red: 6 levels, 51 apart
    EXPECT_LE(worst[1], 19);  // green: 8 levels, 36 apart
    EXPECT_LE(worst[2], 32);  // blue: 5 levels, 64 apart
}

}  // namespace
