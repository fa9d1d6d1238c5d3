// The driver assembler, run as the build runs it.
#include "driver/file.h"
#include "fixture.h"

#include <cstdlib>

namespace {

using namespace coretest;

// Returns the exit status of the tool. The arguments pass through the shell unquoted, so paths
// with spaces would be split.
int run(const std::string& args) {
    return WEXITSTATUS(std::system((std::string(MKBGI) + " " + args + " 2>/dev/null").c_str()));
}

TEST(Mkbgi, AssemblesACheckedDriverFile) {
    TempDir dir;
    write_bytes(dir / "h.txt", "My driver\n[BGI-INFO]\n\n");
    write_bytes(dir / "d.txt", "device memory\nmode \"4 x 4, 2 colours\" size=4x4 colours=2 pages=1 aspect=1/1\n");
    ASSERT_EQ(0, run(dir / "h.txt" + " " + dir / "d.txt" + " " + dir / "OUT.BGI"));
    const std::string bytes = read_bytes(dir / "OUT.BGI");
    // The empty lines at the end of the header file are dropped, while its inner line break and
    // the whole description are kept byte for byte.
    EXPECT_EQ(driver_bytes("My driver\n[BGI-INFO]", read_bytes(dir / "d.txt")), bytes);
    graph::detail::DriverDesc d;
    EXPECT_EQ(0, graph::detail::parse_driver_file(bytes, d));
}

TEST(Mkbgi, RefusesBadInputAndWritesNothing) {
    TempDir dir;
    write_bytes(dir / "h.txt", "header");
    write_bytes(dir / "bad-h.txt", "head\x1A" "er");
    write_bytes(dir / "d.txt", "device memory\nmode m size=4x4 colours=2 pages=1 aspect=1/1\n");
    write_bytes(dir / "bad-d.txt", "device memory\nmode m size=4x4 colours=3 pages=1 aspect=1/1\n");
    // Status 1 means an input or the output failed; status 2 further down is for too few
    // arguments.
    EXPECT_EQ(1, run(dir / "h.txt" + " " + dir / "bad-d.txt" + " " + dir / "OUT.BGI"));
    EXPECT_EQ(1, run(dir / "bad-h.txt" + " " + dir / "d.txt" + " " + dir / "OUT.BGI"));
    EXPECT_EQ(1, run(dir / "missing.txt" + " " + dir / "d.txt" + " " + dir / "OUT.BGI"));
    EXPECT_EQ(1, run(dir / "h.txt" + " " + dir / "d.txt" + " " + dir / "no/such/OUT.BGI"));
    EXPECT_EQ(2, run(dir / "h.txt"));
    EXPECT_FALSE(fs::exists(dir / "OUT.BGI"));
    // Only the four input files may remain, so a temporary file left by a failed run would be
    // noticed too.
    EXPECT_EQ(4, std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
}

}  // namespace
