// The examples as a user builds them: against the installed tree (the
// ExamplesInstall fixture installs the build under examples/prefix in the
// build folder) with pkg-config alone, run on the memory device with their
// keys given in DOSGRAPH_SETTINGS, and the frame each leaves at closegraph
// compared with its golden image.
#include "golden.h"
#include "pty.h"
#include "vt_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kPrefix = BINARY_DIR "examples/prefix";
const std::string kWork = BINARY_DIR "examples/run";

struct Example {
    const char* name;
    const char* keys;    // the keys= item: what a person would type
    const char* output;  // what it prints
};
// Test names say which example; the rest would print as raw bytes.
void PrintTo(const Example& ex, std::ostream* os) { *os << ex.name; }

const Example kExamples[] = {
    {"bounce", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx{esc}", ""},
    {"barchart", "x", ""},
    {"colouring", "x", ""},
    {"palette", "xxxxxxx{esc}", ""},
    {"fonts", "x", ""},
    {"arrows", "{up}{up}{right}{right}{enter}q{down}{down}{down}{f1}{left}{enter}{esc}", ""},
    {"pageflip", "xxxxxxxxxxx{esc}", ""},
    {"starfield", "{wait 4000}x", ""},
    // Mode 0x13 through the BIOS, video memory, the DAC's ports, the
    // retrace and the timer's vector: each runs a fixed number of frames
    // before its key comes.
    {"plasma", "{wait 5000}x", ""},
    {"fire", "{wait 6000}x", ""},
    {"vgastars", "{wait 5000}x", ""},
    // int 0x33 with the mouse of keys=: a stroke, a new colour picked from
    // the bar, a second stroke.
    {"paint",
     "{wait 300}{mouse 40 60 0}{wait 100}{mouse 40 60 1}{wait 100}{mouse 120 80 1}{wait 100}"
     "{mouse 200 160 1}{wait 100}{mouse 200 160 0}{wait 100}{mouse 190 5 0}{wait 100}{mouse 190 5 2}"
     "{wait 100}{mouse 190 5 0}{wait 100}{mouse 60 170 0}{wait 100}{mouse 60 170 1}{wait 100}"
     "{mouse 280 30 1}{wait 100}{mouse 280 30 0}{wait 200}{esc}",
     ""},
    {"menu", "1x2xq",
     "Pictures\n1  Circles\n2  Bars\nQ  Quit\nYour choice: 1\n"
     "Pictures\n1  Circles\n2  Bars\nQ  Quit\nYour choice: 2\n"
     "Pictures\n1  Circles\n2  Bars\nQ  Quit\nYour choice: q\nGoodbye.\n"},
    {"errors", "x",
     "VGA mode 7: Invalid graphics mode for the selected driver (-10)\n"
     "after closegraph: Graphics not initialised (call initgraph first)\n"},
};

const Example& example_named(std::string_view name) {
    for (const Example& ex : kExamples)
        if (name == ex.name) return ex;
    return kExamples[0];
}

using pty::shell;

const std::vector<std::string> kBuildEnv = {"PKG_CONFIG_PATH=" + kPrefix + "/" LIBDIR "/pkgconfig"};

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, BuildFromTheInstalledTreeAndRun) {
    const Example& ex = GetParam();
    fs::create_directories(kWork);
    const std::string exe = kWork + "/" + ex.name, png = exe + ".png";
    std::remove(png.c_str());

    std::string said;
    const std::string build = "cc " EXAMPLE_CFLAGS " " SOURCE_DIR "examples/" + std::string(ex.name) +
                              ".c $(pkg-config --cflags --libs dosgraph) -o " + exe;
    ASSERT_EQ(0, shell(build, kBuildEnv, said)) << build << "\n" << said;
    EXPECT_EQ("", said) << "warnings building " << ex.name;

    pty::Options o;
    o.argv = {exe};
    o.env = {"LD_LIBRARY_PATH=" + kPrefix + "/" LIBDIR,
             "DOSGRAPH_SETTINGS=screen=memory,png=" + png + ",keys=" + ex.keys};
    o.no_tty = true;  // as in CI: the keys come from the settings alone
    o.stdout_to = pty::Output::Pipe;
    o.stderr_to = pty::Output::Pipe;
    o.timeout_ms = 30000;
    const pty::Result r = pty::run(o);
    ASSERT_FALSE(r.timed_out) << ex.name;
    EXPECT_EQ(0, r.exit_code) << ex.name << ": " << r.stderr_text;
    EXPECT_EQ(ex.output, r.stdout_text);
    EXPECT_EQ("", r.stderr_text);
    EXPECT_TRUE(golden::matches_file(std::string("examples/") + ex.name, png));
}

INSTANTIATE_TEST_SUITE_P(Each, Examples, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// The text screen written into 0xB800, read back from a pseudo-terminal
// through a model of the terminal: its characters (the code page's frame
// lines as the terminal shows them) and colours.
TEST(ExamplesOnATerminal, TextScreenWrittenIntoVideoMemory) {
    fs::create_directories(kWork);
    const std::string exe = kWork + "/textscreen";
    std::string said;
    ASSERT_EQ(0, shell("cc " EXAMPLE_CFLAGS " " SOURCE_DIR "examples/textscreen.c "
                       "$(pkg-config --cflags --libs dosgraph) -o " + exe,
                       kBuildEnv, said))
        << said;
    EXPECT_EQ("", said);
    pty::Options o;
    o.argv = {exe};
    o.env = {"LD_LIBRARY_PATH=" + kPrefix + "/" LIBDIR, "TERM=xterm"};
    o.steps = {pty::after("Press a key", "x", 200)};
    o.timeout_ms = 30000;
    const pty::Result r = pty::run(o);
    ASSERT_FALSE(r.timed_out) << pty::plain(r.terminal);
    EXPECT_EQ(0, r.exit_code);
    vt::Screen s(80, 25);
    s.feed(r.terminal);
    struct Text {
        int x, y;
        const char* text;
        int fg, bg;
    } const texts[] = {
        {10, 4, "\u2554\u2550\u2550", 97, 44},  // the frame: white on blue
        {31, 4, " Video memory ", 93, 44},        // yellow on blue
        {14, 7, "Written straight into segment 0xB800.", 97, 44},
        {14, 9, "Mode 03, 80 columns", 92, 44},   // light green
        {14, 12, "\u2588\u2588", 30, 44},         // the colour row: black, blue, ...
        {16, 12, "\u2588\u2588", 34, 44},
        {44, 12, "\u2588\u2588", 97, 44},
        {14, 14, "Key 2D78. Goodbye.", 96, 44},   // the keyboard BIOS's word for x
        {0, 24, " Press a key ", 30, 47},         // black on light grey
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.text);
        const std::string text = t.text;
        int n = 0;
        for (unsigned char c : text) n += (c & 0xC0) != 0x80;
        EXPECT_EQ(text, s.text(t.x, t.y, n));
        EXPECT_EQ(t.fg, s.at(t.x, t.y).fg);
        EXPECT_EQ(t.bg, s.at(t.x, t.y).bg);
    }
    EXPECT_TRUE(pty::same_modes(r.before, r.after));
}

// A program that runs out of keys is ended, not left waiting for ever.
TEST(ExamplesWithoutKeys, EndWhenNoKeyCanCome) {
    fs::create_directories(kWork);
    const std::string exe = kWork + "/barchart-nokeys";
    std::string said;
    ASSERT_EQ(0, shell("cc " EXAMPLE_CFLAGS " " SOURCE_DIR "examples/barchart.c "
                       "$(pkg-config --cflags --libs dosgraph) -o " + exe,
                       kBuildEnv, said))
        << said;
    pty::Options o;
    o.argv = {exe};
    o.env = {"LD_LIBRARY_PATH=" + kPrefix + "/" LIBDIR, "DOSGRAPH_SETTINGS=screen=memory"};
    o.no_tty = true;
    o.stdout_to = pty::Output::Pipe;
    o.stderr_to = pty::Output::Pipe;
    const pty::Result r = pty::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(1, r.exit_code);
    EXPECT_NE(std::string::npos, r.stderr_text.find("No keyboard")) << r.stderr_text;
}

// The CMake package: find_package and the archive, for a C program.
TEST(InstalledTree, CMakePackageLinksTheArchive) {
    const std::string dir = kWork + "/cmake-consumer";
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::FILE* f = std::fopen((dir + "/CMakeLists.txt").c_str(), "w");
        ASSERT_NE(nullptr, f);
        std::fprintf(f,
                     "cmake_minimum_required(VERSION 3.25)\n"
                     "project(consumer C)\n"
                     "find_package(dosgraph 1 CONFIG REQUIRED)\n"
                     "add_executable(errors %sexamples/errors.c)\n"
                     "target_link_libraries(errors PRIVATE dosgraph::dosgraph_static)\n"
                     "target_compile_options(errors PRIVATE %s)\n"
                     "target_link_options(errors PRIVATE %s)\n",
                     SOURCE_DIR, EXAMPLE_CFLAGS, EXAMPLE_LINK_FLAGS);
        std::fclose(f);
    }
    std::string said;
    ASSERT_EQ(0, shell(CMAKE_COMMAND " -S " + dir + " -B " + dir + "/build -DCMAKE_PREFIX_PATH=" + kPrefix +
                           " && " CMAKE_COMMAND " --build " + dir + "/build",
                       {}, said))
        << said;
    pty::Options o;
    o.argv = {dir + "/build/errors"};
    o.env = {"DOSGRAPH_SETTINGS=screen=memory,keys=x"};  // no library path: the archive is inside
    o.no_tty = true;
    o.stdout_to = pty::Output::Pipe;
    o.stderr_to = pty::Output::Pipe;
    const pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code) << r.stderr_text;
    EXPECT_EQ(example_named("errors").output, r.stdout_text);
}

}  // namespace
