// Programs written against the later interface (initwindow, COLOR,
// swapbuffers, the mouse), built with `c++ prog.cpp $(pkg-config --cflags
// --libs dosgraph)` against the installed tree and run headless with
// timed keys: each must end with status 0, say nothing on standard error
// and leave the frame of its golden image.
//
// The mouse-driven programs get their clicks as keys= mouse items, a
// press and a release 200 ms apart (a double click 60 ms apart), so each
// is taken before the next comes.
#include "golden.h"
#include "pty.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kPrefix = BINARY_DIR "examples/prefix";
const std::string kWork = BINARY_DIR "classroom/run";

struct Program {
    const char* dir;     // under the source tree
    const char* name;
    const char* keys;    // the keys= item
    const char* input;   // standard input, or null for none
    const char* args;    // the command line's arguments
};
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

const Program kPrograms[] = {
    {"tests/classroom/programs", "bouncing_balls", "x", nullptr, ""},
    {"tests/classroom/programs", "traffic_light", "x", nullptr, ""},
    {"tests/classroom/programs", "solar_system", "x", nullptr, ""},
    {"tests/classroom/programs", "car_animation", "x", nullptr, ""},
    {"tests/classroom/programs", "analog_clock", "x", nullptr, ""},
    {"tests/classroom/programs", "colouring_book", "{wait 200}{mouse 200 20 1}{wait 200}{mouse 200 20 0}{wait 200}{mouse 80 150 1}{wait 200}{mouse 80 150 0}{wait 200}{mouse 320 20 1}{wait 200}{mouse 320 20 0}{wait 200}{mouse 320 150 1}{wait 200}{mouse 320 150 0}{wait 200}{mouse 440 20 1}{wait 200}{mouse 440 20 0}{wait 200}{mouse 150 150 1}{wait 200}{mouse 150 150 0}{wait 200}q", nullptr, ""},
    {"tests/classroom/programs", "bar_graph", "x", "12 30 7 22 41 18\n", ""},
    {"tests/classroom/programs", "tic_tac_toe", "{wait 200}{mouse 200 200 1}{wait 200}{mouse 200 200 0}{wait 200}{mouse 200 100 1}{wait 200}{mouse 200 100 0}{wait 200}{mouse 100 100 1}{wait 200}{mouse 100 100 0}{wait 200}{mouse 300 100 1}{wait 200}{mouse 300 100 0}{wait 200}{mouse 300 300 1}{wait 200}{mouse 300 300 0}{wait 200}q", nullptr, ""},
    {"tests/classroom/programs", "sorting_visualiser", "x", nullptr, ""},
    {"tests/classroom/programs", "fractal_tree", "x", nullptr, ""},
    {"examples", "balls", "x", nullptr, ""},
    {"examples", "colourbook", "{wait 200}{mouse 5 200 2}{wait 200}{mouse 5 200 0}{wait 200}{mouse 100 120 1}{wait 200}{mouse 100 120 0}{wait 200}{mouse 5 200 2}{wait 200}{mouse 5 200 0}{wait 200}{mouse 300 150 1}{wait 200}{mouse 300 150 0}{wait 200}q", nullptr, ""},
    {"examples", "clock", "x", nullptr, " 10:08:30"},
    {"examples", "two_windows", "x", nullptr, ""},
    {"examples", "handlers", "{wait 200}{mouse 100 100 1}{wait 200}{mouse 100 100 0}{wait 200}{mouse 200 60 1}{wait 200}{mouse 200 60 0}{wait 200}{mouse 300 120 1}{wait 60}{mouse 300 120 0}{wait 60}{mouse 301 121 1}{wait 60}{mouse 301 121 0}{wait 300}q", nullptr, ""},
    // C keeps the classic signatures; initwindow takes 2 to 7 arguments.
    {"tests/classroom/programs", "window_in_c.c", "x", nullptr, ""},
};

using pty::shell;

class Classroom : public ::testing::TestWithParam<Program> {};

TEST_P(Classroom, BuildsFromTheInstalledTreeAndLeavesItsFrame) {
    const Program& p = GetParam();
    fs::create_directories(kWork);
    const std::string file = p.name, base = file.ends_with(".c") ? file.substr(0, file.size() - 2) : file;
    const std::string exe = kWork + "/" + base, png = exe + ".png";
    std::remove(png.c_str());
    const std::vector<std::string> build_env = {"PKG_CONFIG_PATH=" + kPrefix + "/" LIBDIR "/pkgconfig"};
    std::string said;
    const bool c = base != file;
    const std::string build = std::string(c ? "cc -std=c99 -pedantic " : "c++ ") + CLASSROOM_CXXFLAGS " " SOURCE_DIR +
                              p.dir + "/" + file + (c ? "" : ".cpp") + " $(pkg-config --cflags --libs dosgraph) -o " + exe;
    ASSERT_EQ(0, shell(build, build_env, said)) << build << "\n" << said;
    EXPECT_EQ("", said) << "warnings building " << p.name;

    std::string run = exe + p.args;
    if (p.input) run = "printf '" + std::string(p.input) + "' | " + run;
    std::string err;
    const int rc = shell(run,
                         {"LD_LIBRARY_PATH=" + kPrefix + "/" LIBDIR,
                          "DOSGRAPH_SETTINGS=screen=memory,png=" + png + ",keys=" + p.keys},
                         said, &err);
    EXPECT_EQ(0, rc) << p.name << ": " << err;
    EXPECT_EQ("", err);
    EXPECT_TRUE(golden::matches_file("classroom/" + base, png));
}

INSTANTIATE_TEST_SUITE_P(Each, Classroom, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             std::string n = info.param.name;
                             return n.ends_with(".c") ? n.substr(0, n.size() - 2) + "_c" : n;
                         });

}  // namespace
