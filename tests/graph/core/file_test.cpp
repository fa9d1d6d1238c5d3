/*
 * Tests how a driver is found in a folder, read, and split into header text and description. The
 * bytes are a marker, the header, an end byte 0x1A and then the description that parse_description
 * understands. Lookup returns a path, or an empty string when nothing fits; loading returns 0, -3
 * for a file that is not there and -4 for one that is not valid.
 */
#include "driver/file.h"
#include "fixture.h"

namespace {

using namespace coretest;
using graph::detail::DriverDesc;
using graph::detail::find_driver_file;
using graph::detail::load_driver_file;
using graph::detail::parse_driver_file;

const std::string kDesc = "device memory\nmode m size=4x4 colours=2 pages=1 aspect=1/1\n";

TEST(DriverFile, HeaderTextRunsToTheFirstEndByte) {
    DriverDesc d;
    // The explicit length carries the zero byte into the header; from the bare literal the string
    // would stop at it.
    const std::string header("line 1\r\nline\0 2 [BGI-INFO]", 25);
    ASSERT_EQ(0, parse_driver_file(driver_bytes(header, kDesc), d));
    EXPECT_EQ(header, d.header_text);
    ASSERT_EQ(1u, d.modes.size());
    // A second 0x1A belongs to the description, which then is not text.
    EXPECT_EQ(-4, parse_driver_file(driver_bytes("h", "\x1A" + kDesc), d));
}

TEST(DriverFile, RejectsBadMarkerAndMissingEndByte) {
    DriverDesc d;
    EXPECT_EQ(-4, parse_driver_file("", d));
    // The literal is split after \x7F because B is a hex digit and would be read as part of the
    // escape.
    EXPECT_EQ(-4, parse_driver_file("\x7F" "BG", d));
    EXPECT_EQ(-4, parse_driver_file("\x7F" "bgi" "h\x1A" + kDesc, d));
    EXPECT_EQ(-4, parse_driver_file("PK\x03\x04h\x1A" + kDesc, d));
    EXPECT_EQ(-4, parse_driver_file("\x7F" "BGI header without end " + kDesc, d));
    EXPECT_EQ(0, parse_driver_file("\x7F" "BGI\x1A" + kDesc, d));
    EXPECT_EQ("", d.header_text);
}

TEST(DriverFile, LookupIsExactFirstThenCaseBlind) {
    TempDir dir;
    write_bytes(dir / "Mixed.bgi", driver_bytes("a", kDesc));
    EXPECT_EQ(dir / "Mixed.bgi", find_driver_file(dir.path(), "MIXED"));
    EXPECT_EQ(dir / "Mixed.bgi", find_driver_file(dir.path() + "/", "mixed"));
    // Both spellings now exist side by side, which needs a file system that tells case apart, and
    // the exact one wins.
    write_bytes(dir / "MIXED.BGI", driver_bytes("b", kDesc));
    EXPECT_EQ(dir / "MIXED.BGI", find_driver_file(dir.path(), "MIXED"));
    EXPECT_EQ("", find_driver_file(dir.path(), "MIXE"));
    EXPECT_EQ("", find_driver_file(dir / "nowhere", "MIXED"));
    // A folder with the driver's name is not a driver.
    fs::create_directory(dir / "FOLDER.BGI");
    EXPECT_EQ("", find_driver_file(dir.path(), "FOLDER"));
}

TEST(DriverFile, EmptyPathIsTheCurrentFolder) {
    TempDir dir;
    write_bytes(dir / "here.BGI", driver_bytes("a", kDesc));
    const fs::path old = fs::current_path();
    fs::current_path(dir.path());
    // The result is the bare file name as spelt on disk. The current folder belongs to the whole
    // process, so it is put back before the temporary folder is removed.
    EXPECT_EQ("here.BGI", find_driver_file("", "HERE"));
    fs::current_path(old);
}

TEST(DriverFile, LoadReportsMissingInvalidAndGood) {
    TempDir dir;
    DriverDesc d;
    EXPECT_EQ(-3, load_driver_file(dir / "none.BGI", d));
    write_bytes(dir / "bad.BGI", "\x7F" "BGI header only");
    EXPECT_EQ(-4, load_driver_file(dir / "bad.BGI", d));
    write_bytes(dir / "good.BGI", driver_bytes("hello", kDesc));
    EXPECT_EQ(0, load_driver_file(dir / "good.BGI", d));
    EXPECT_EQ("hello", d.header_text);
}

}  // namespace
