// Graphics start-up on the memory device: the page count and the way the
// colour table reaches the colour registers.
#include "kaleido.h"
#include "page_harness.h"
#include "temp_folder.h"

#include "dos.h"
#include "graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The tests start their own sessions, often several in a row with different drivers or modes; the
// fixture just stops the last one.
class GraphicsStartUp : public ::testing::Test {
protected:
    void TearDown() override { pagetest::Stop(); }
};

int CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(prefix, 0) == 0;
    }));
}

// A driver file of our own layout: marker, header text, 0x1A, description.
void WriteDriver(const std::filesystem::path& file, const std::string& title, int colours) {
    // Binary mode writes the line ends and the 0x1A byte unchanged on every platform.
    std::ofstream out(file, std::ios::binary);
    // The marker is split into two literals because a \x escape takes in every hex digit that
    // follows, and the B of BGI is one.
    out << "\x7f" "BGI" << "Test driver [BGI-INFO]\r\n" << '\x1a';
    out << "device memory\ntitle \"" << title << "\"\n";
    out << "mode \"64 x 32\" size=64x32 colours=" << colours << " pages=1 aspect=10000/10000\n";
}

ColorTableType ReadDac() {
    ColorTableType dac;
    // The block is written from the first entry on through the whole table, which relies on the
    // entries lying one after another in memory.
    dos::get_dac_block(0, 256, dac[0].data());
    return dac;
}

}  // namespace

TEST_F(GraphicsStartUp, CountPagesFindsTheDistinctPagesOfEachMode) {
    const struct {
        int mode, pages;
    } cases[] = {{1, 2}, {2, 4}, {3, 256}, {4, 1}, {5, 1}};
    for (const auto& c : cases) {
        pagetest::Options o;
        o.mode = c.mode;
        pagetest::Start(o);
        // Start-up has already counted the pages, and LastPage is the highest page number, one
        // less than the count.
        EXPECT_EQ(c.pages - 1, LastPage) << "mode " << c.mode;
        // Counting again leaves every probe pixel 0 and page 0 active.
        EXPECT_EQ(c.pages, CountPages()) << "mode " << c.mode;
        const std::vector<std::string> trace = pagetest::Trace();
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ("putpixel(0, 0, 0)", trace.back());
        // The page must be selected before the pixel is written, or the last probe would be
        // cleared on the wrong page.
        EXPECT_EQ("setactivepage(0)", trace[trace.size() - 2]);
        // getpixel reads the active page, so each page is made active in turn to look at its probe
        // pixel.
        for (int p = 0; p < c.pages; ++p) {
            graph::setactivepage(p);
            ASSERT_EQ(0, graph::getpixel(0, 0)) << "mode " << c.mode << " page " << p;
        }
    }
}

TEST_F(GraphicsStartUp, PaletteIsLoadedEntryByEntryWithoutAColourWordInTheTitle) {
    for (int mode : {1, 2, 4, 5}) {
        pagetest::Options o;
        o.mode = mode;
        pagetest::Start(o);
        // Built before Mark, so that the trace holds what LoadPalette does and nothing earlier.
        BuildColorTable();
        pagetest::Mark();
        LoadPalette();
        const std::vector<std::string> trace = pagetest::Trace();
        std::vector<std::string> rgb;
        for (const auto& line : trace)
            if (line.rfind("setrgbpalette(", 0) == 0) rgb.push_back(line);
        // An ASSERT, because the loop below indexes rgb up to MaxColor.
        ASSERT_EQ(static_cast<std::size_t>(MaxColor) + 1, rgb.size()) << "mode " << mode;
        for (int i = 0; i <= MaxColor; ++i) {
            const auto& e = ColorTable[i];
            EXPECT_EQ("setrgbpalette(" + std::to_string(i) + ", " + std::to_string(e[0]) + ", " +
                          std::to_string(e[1]) + ", " + std::to_string(e[2]) + ")",
                      rgb[i]);
        }
        // The trace shows the calls; reading the registers back shows that the colours arrived
        // there unscaled.
        const ColorTableType dac = ReadDac();
        for (int i = 0; i <= MaxColor; ++i) EXPECT_EQ(ColorTable[i], dac[i]) << mode << " " << i;
    }
}

TEST_F(GraphicsStartUp, PalettePathFollowsTheDriverAndModeNames) {
    const testsupport::TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::filesystem::path& dir = folder.path;
    // The titles choose the path: T256 and T16 carry their number between blanks, while EGAVGA has
    // no number in its title and so depends on the driver's name.
    WriteDriver(dir / "T256.BGI", "BGI 256 colour test", 256);
    WriteDriver(dir / "T16.BGI", "BGI 16 colour test", 16);
    WriteDriver(dir / "EGAVGA.BGI", "BGI test display", 16);
    WriteDriver(dir / "T16X.BGI", "BGI 16 colour test", 256);  // " 16 " counts only with 16 colours

    // " 256 " in mode 0's name with 256 colours: one block of 256 DAC
    // registers and the identity palette, no single calls.
    {
        pagetest::Options o;
        o.driver = "T256";
        o.driver_dir = dir.string() + "/";
        o.mode = 1;
        pagetest::Start(o);
        ASSERT_EQ(255, MaxColor);
        BuildColorTable();
        graph::setpalette(3, 200);  // the identity must be put back
        pagetest::Mark();
        LoadPalette();
        EXPECT_EQ(0, CountStartingWith(pagetest::Trace(), "setrgbpalette("));
        EXPECT_EQ(ColorTable, ReadDac());
        // The changed entry 3 must read 3 again and not 200.
        const graph::Palette p = graph::getpalette();
        for (int i = 0; i < 16; ++i) EXPECT_EQ(i, p.colors[i]) << i;
    }
    // 16 colours and " 16 " in mode 0's name, or the driver named EGAVGA:
    // the table takes what the mode set-up left in the registers.
    for (const char* name : {"T16", "EGAVGA"}) {
        pagetest::Options o;
        o.driver = name;
        o.driver_dir = dir.string() + "/";
        o.mode = 1;
        pagetest::Start(o);
        ASSERT_EQ(15, MaxColor);
        BuildColorTable();
        // Copies are taken because LoadPalette overwrites ColorTable on this path. The table must
        // end up equal to the registers as they were and different from the built one; without the
        // second check, two equal tables would pass with nothing copied.
        const ColorTableType built = ColorTable;
        const ColorTableType before = ReadDac();
        pagetest::Mark();
        LoadPalette();
        EXPECT_EQ(0, CountStartingWith(pagetest::Trace(), "setrgbpalette(")) << name;
        EXPECT_EQ(before, ColorTable) << name;
        EXPECT_EQ(before, ReadDac()) << name;
        EXPECT_NE(built, ColorTable) << name;
    }
    {
        pagetest::Options o;
        o.driver = "T16X";
        o.driver_dir = dir.string() + "/";
        o.mode = 1;
        pagetest::Start(o);
        BuildColorTable();
        pagetest::Mark();
        LoadPalette();
        // Neither short path applies, so each of the 256 colours gets its own call.
        EXPECT_EQ(256, CountStartingWith(pagetest::Trace(), "setrgbpalette("));
    }
    // Stops the session while the folder still exists: the local folder object is destroyed when
    // the test body ends, before TearDown runs.
    pagetest::Stop();
}
