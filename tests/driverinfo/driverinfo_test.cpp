// The driver information module's rules on texts: how much of the header
// text each program keeps, what a zero byte and a missing 0x1A do, and the
// format of the title and mode lines.
#include "driverinfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using driverinfo::kKaleido;
using driverinfo::kRostrum;

struct DriverFile {
    std::string path;
    explicit DriverFile(const std::string& header, bool with_end = true) {
        char name[] = "/tmp/driverinfo-XXXXXX";
        int fd = ::mkstemp(name);
        ::close(fd);
        path = name;
        std::string bytes = std::string("\x7f" "BGI") + header;
        if (with_end) bytes += "\x1a" "device memory\n";
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~DriverFile() { ::unlink(path.c_str()); }
};

struct Read {
    int rc;
    std::string text;
};
Read read(const driverinfo::Config& config, const std::string& header, bool with_end = true) {
    DriverFile f(header, with_end);
    Read r;
    r.rc = driverinfo::ReadHeaderText(config, f.path, r.text);
    return r;
}

TEST(HeaderText, EachProgramKeepsItsCapacity) {
    const std::string text = "Line one\r\nLine two [BGI-INFO] " + std::string(300, 'x');
    Read k = read(kKaleido, text);
    EXPECT_EQ(0, k.rc);
    EXPECT_EQ(text.substr(0, 255), k.text);
    Read r = read(kRostrum, text);
    EXPECT_EQ(0, r.rc);
    EXPECT_EQ(text.substr(0, 128), r.text);
    EXPECT_TRUE(driverinfo::HasSignature(r.text));
}

TEST(HeaderText, SignatureBeyondTheCapacityIsNotFound) {
    const std::string text = std::string(250, '.') + "[BGI-INFO]";
    EXPECT_FALSE(driverinfo::HasSignature(read(kKaleido, text).text));
    EXPECT_TRUE(driverinfo::HasSignature(read(kKaleido, text.substr(5)).text));
}

TEST(HeaderText, ZeroByteEndsOnlyRostrumsText) {
    const std::string text = std::string("Ours\0 [BGI-INFO]", 16);
    Read k = read(kKaleido, text);
    EXPECT_EQ(text, k.text);
    EXPECT_TRUE(driverinfo::HasSignature(k.text));
    Read r = read(kRostrum, text);
    EXPECT_EQ("Ours", r.text);
    EXPECT_FALSE(driverinfo::HasSignature(r.text));
}

TEST(HeaderText, FileEndingBeforeTheMarker) {
    // KALEIDO: a read error, also when the capacity was reached long before.
    EXPECT_EQ(100, read(kKaleido, "short [BGI-INFO]", false).rc);
    EXPECT_EQ(100, read(kKaleido, std::string(400, 'y'), false).rc);
    // ROSTRUM: the text is what the file holds.
    Read r = read(kRostrum, "short [BGI-INFO]", false);
    EXPECT_EQ(0, r.rc);
    EXPECT_EQ("short [BGI-INFO]", r.text);
    // A file too short for its marker holds no text.
    DriverFile tiny("", false);
    std::ofstream(tiny.path, std::ios::binary) << "\x7f" "B";
    std::string text = "stale";
    EXPECT_EQ(0, driverinfo::ReadHeaderText(kRostrum, tiny.path, text));
    EXPECT_EQ("", text);
    EXPECT_EQ(100, driverinfo::ReadHeaderText(kKaleido, tiny.path, text));
}

// The text's end byte on either side of a megabyte, where a reader in
// blocks is likely to cut.
TEST(HeaderText, EndByteAroundAMegabyte) {
    for (std::size_t length : {(1u << 20) - 5, (1u << 20) - 4, (1u << 20) - 3, (1u << 20) + 600}) {
        const std::string text = "[BGI-INFO]" + std::string(length - 10, 'm');
        Read k = read(kKaleido, text);
        EXPECT_EQ(0, k.rc) << length;
        EXPECT_EQ(text.substr(0, 255), k.text) << length;
        EXPECT_EQ(100, read(kKaleido, text, false).rc) << length;
    }
}

// Read system calls of this process so far, or -1 when the system does not tell.
long ReadCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "syscr:") return value;
    return -1;
}

// A long text is read in large blocks, not a few hundred bytes at a time:
// 64 MiB without the end byte take a few dozen reads.
TEST(HeaderText, LongFileIsReadInLargeBlocks) {
    if (ReadCalls() < 0) GTEST_SKIP() << "no read counts in /proc/self/io";
    DriverFile f("", false);
    ASSERT_EQ(0, ::truncate(f.path.c_str(), 64l << 20));  // zeros, no 0x1A
    std::string text;
    const long before = ReadCalls();
    EXPECT_EQ(100, driverinfo::ReadHeaderText(kKaleido, f.path, text));
    EXPECT_LT(ReadCalls() - before, 1000);
    EXPECT_EQ(std::string(255, '\0'), text);
    // ROSTRUM reads no further than its store, a zero byte or not.
    const long rostrum_before = ReadCalls();
    EXPECT_EQ(0, driverinfo::ReadHeaderText(kRostrum, f.path, text));
    EXPECT_LT(ReadCalls() - rostrum_before, 10);
    EXPECT_EQ("", text);
}

TEST(HeaderText, MissingFileIsItsOpenError) {
    std::string text;
    EXPECT_EQ(2, driverinfo::ReadHeaderText(kKaleido, "/tmp/no-such-driver.BGI", text));
    EXPECT_EQ(3, driverinfo::ReadHeaderText(kKaleido, "/tmp/no-such-dir/X.BGI", text));
}

TEST(Titles, TitleModeAndPrinterWord) {
    struct Case { const char* name; bool title, printer; };
    const Case cases[] = {
        {"BGI Printer, sheets as PNG images", true, true},
        {"BGI Printer", true, true},
        {"BGI Printe", true, false},
        {"BGI 16 colour window display", true, false},
        {"bgi Printer", false, true},  // the prefix is the caller's test
        {"BGI printer", true, false},
        {"BGI  Printer", true, false},
        {"640 x 480, 16 colours", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.title, driverinfo::IsTitleName(c.name)) << c.name;
        EXPECT_EQ(c.printer, driverinfo::IsPrinterTitle(c.name)) << c.name;
    }
}

TEST(ModeList, NumberFieldIsThreeWideOrWider) {
    struct Case { int mode; const char* field; };
    const Case cases[] = {{0, "  0"}, {9, "  9"}, {10, " 10"}, {99, " 99"},
                          {100, "100"}, {255, "255"}, {1000, "1000"}, {-1, " -1"}};
    for (const Case& c : cases) EXPECT_EQ(c.field, driverinfo::ModeNumberField(c.mode));
}

// What PrintModeList writes on standard output, through a file.
std::string listed(std::string_view title, bool title_mode) {
    char name[] = "/tmp/driverinfo-out-XXXXXX";
    int fd = ::mkstemp(name);
    int saved = ::dup(1);
    ::dup2(fd, 1);
    driverinfo::PrintModeList(title, title_mode, 1, 0);  // no modes to name
    dos::flush(1);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(fd);
    std::ifstream in(name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(name);
    return text;
}

TEST(ShownText, ControlBytesInCaretNotation) {
    struct Case { std::string text, shown; };
    const Case cases[] = {
        {"\x1b]0;owned\x07", "^[]0;owned^G"},
        {"\x1b[2J\x1b[?1049h", "^[[2J^[[?1049h"},
        {std::string("a\0b", 3), "a^@b"},
        {"\x01\x1a\x1f\x7f", "^A^Z^_^?"},
        {"line\r\n\tkept", "line\r\n\tkept"},  // line breaks and tabs stay
        {" ~\x80\xc3\x97\xff", " ~\x80\xc3\x97\xff"},  // printable and 8-bit bytes stay
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, driverinfo::CaretNotation(c.text)) << c.shown;
}

TEST(ModeList, TitleAndDashesOneLonger) {
    EXPECT_EQ("BGI memory device:\n------------------\n", listed("BGI memory device", true));
    EXPECT_EQ("", listed("640 x 480", false));
    // In a file the bytes stay exact.
    EXPECT_EQ("BGI \x1b[2J:\n---------\n", listed("BGI \x1b[2J", true));
}

}  // namespace
