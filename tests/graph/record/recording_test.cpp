// The library's recording of a run: the settings items, the frames taken at
// the program's sync points, and a file that cannot be made.
#include "fixture.h"
#include "gif_reader.h"

#include "console.h"
#include "graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

using namespace coretest;

class Recording : public Core {
protected:
    void SetUp() override {
        Core::SetUp();
        write_bytes(dir / "TMEM.BGI", driver_bytes("t", kMemoryDesc));
    }
    TempDir dir;
};

// The visual page as the screen shows it now.
std::vector<std::uint32_t> on_screen() {
    const graph::detail::Context& ctx = graph::detail::context();
    const graph::detail::Frame f = ctx.frame(ctx.pages.visual());
    std::vector<std::uint32_t> out;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const auto& c = (*f.rgb)[f.pixels ? f.pixels[static_cast<std::size_t>(y) * f.stride + static_cast<std::size_t>(x)] : 0];
            out.push_back((std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2]);
        }
    return out;
}

TEST_F(Recording, SettingsItems) {
    const std::pair<std::string, int> cases[] = {
        {"record-limit=5", graph::grOk},    {"RECORD-LIMIT=3", graph::grOk},
        {"record-limit=0", graph::grError}, {"record-limit=-2", graph::grError},
        {"record-limit=2s", graph::grError}, {"record-limit", graph::grError},
        {"record=", graph::grError},        {"record", graph::grError},
    };
    for (const auto& [text, result] : cases) {
        SCOPED_TRACE(text);
        start(dir.path(), "TMEM", 0);
        graph::outtext(text);
        EXPECT_EQ(result, graph::graphresult());
        graph::closegraph();
    }
}

// The title mode shows nothing, and closing it leaves the recording going;
// the mode that shows is recorded at its start, its pauses, page flips and
// colour changes, at a poll only when nothing was taken for a while, never
// on the text screen; closing graphics puts the file in place.
TEST_F(Recording, FramesAreTakenAtTheProgramsSyncPoints) {
    const std::string path = dir / "run.gif";
    start(dir.path(), "TMEM", 0);
    graph::outtext("record=" + path + ",record-limit=60");
    ASSERT_EQ(graph::grOk, graph::graphresult());
    graph::closegraph();
    EXPECT_FALSE(std::filesystem::exists(path));

    g_detect_mode = 1;
    int d = 0, m = 0;
    graph::initgraph(d, m, dir.path());
    ASSERT_EQ(graph::grOk, graph::graphresult());
    std::vector<std::vector<std::uint32_t>> expected{on_screen()};
    console::delay(30);
    graph::setfillstyle(1, 4);
    graph::bar(5, 5, 20, 10);
    console::delay(30);
    expected.push_back(on_screen());
    graph::setrgbpalette(4, 63, 32, 0);
    expected.push_back(on_screen());
    console::delay(30);
    graph::setvisualpage(1);
    expected.push_back(on_screen());
    console::delay(30);

    // Drawn and erased around a poll that comes soon after the last frame.
    graph::setactivepage(1);
    console::feed_keys("x");
    graph::putpixel(1, 1, 4);
    console::keypressed();
    graph::putpixel(1, 1, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    graph::putpixel(2, 2, 4);
    console::keypressed();
    expected.push_back(on_screen());

    graph::restorecrtmode();
    graph::putpixel(3, 3, 2);
    console::delay(30);
    graph::closegraph();

    const giftest::Gif gif = giftest::read_gif(path);
    ASSERT_EQ("", gif.error);
    EXPECT_EQ(64, gif.width);
    EXPECT_EQ(32, gif.height);
    const auto shown = giftest::screens(gif);
    ASSERT_EQ(expected.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(shown[i] == expected[i]) << "frame " << i;
    for (const giftest::Frame& f : gif.frames) EXPECT_GE(f.delay, 2);
    EXPECT_FALSE(graph::getlostoutput().recording);
}

std::vector<std::string> g_said;
void remember(std::string_view line) { g_said.emplace_back(line); }

// Said through the message handler at once, counted as lost output, and
// nothing made or replaced: the driver file least of all.
TEST_F(Recording, AFileThatCannotBeTakenIsSaidAndCounted) {
    const std::string driver = read_bytes(dir / "TMEM.BGI");
    const std::pair<std::string, std::string> cases[] = {
        {dir / "missing/run.gif", "No such file or directory"},
        {dir.path() + "/./TMEM.BGI", "it is the driver file in use"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        const graph::detail::OwnContext run;  // each case a run of its own
        g_said.clear();
        graph::setmessagehandler(remember);
        start(dir.path(), "TMEM", 0);
        graph::outtext("record=" + path);
        EXPECT_EQ(graph::grIOerror, graph::graphresult());
        EXPECT_EQ(std::vector<std::string>{"Recording " + path + " not written: " + why}, g_said);
        EXPECT_TRUE(graph::getlostoutput().recording);
        graph::closegraph();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_EQ(driver, read_bytes(dir / "TMEM.BGI"));
}

}  // namespace
