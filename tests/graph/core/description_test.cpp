/*
 * Feeds driver descriptions as text to parse_description and checks the DriverDesc it fills. A
 * description names one device, may give a title, and lists modes with size, colours, pages and
 * aspect. A title becomes mode 0 and pushes the real modes up by one; without it the first real
 * mode is mode 0. The result is 0 for a good text and -4 for a bad one, with a reason in the
 * optional third argument. The rejection tables vary a valid text a little at a time, so each
 * entry shows one rule of the format.
 */
#include "driver/description.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using graph::detail::DeviceKind;
using graph::detail::DriverDesc;
using graph::detail::parse_description;

TEST(Description, ReadsDeviceTitleAndModes) {
    DriverDesc d;
    // The text mixes what the format allows: comments after a value, a CR LF line end, an empty
    // line, a # inside quotes that is plain text, and fields in a different order in each mode.
    ASSERT_EQ(0, parse_description("# a comment line\n"
                                   "device window   # trailing comment\r\n"
                                   "\n"
                                   "title \"BGI 16 colour # not a comment\"\n"
                                   "mode \"640 x 480, 16 colours\"  size=640x480 colours=16 pages=2 aspect=10000/10000\n"
                                   "mode tiny aspect=7750/10000 pages=1 colours=4 size=8x1\n",
                                   d));
    EXPECT_EQ(DeviceKind::Window, d.device);
    EXPECT_TRUE(d.has_title);
    // Two mode lines and the title make three entries, so the mode called tiny is at index 2.
    ASSERT_EQ(3u, d.modes.size());
    EXPECT_TRUE(d.modes[0].title);
    EXPECT_EQ("BGI 16 colour # not a comment", d.modes[0].name);
    // The title mode has the geometry of the first real mode.
    EXPECT_EQ(640, d.modes[0].width);
    EXPECT_EQ(480, d.modes[0].height);
    EXPECT_EQ(16, d.modes[0].colours);
    EXPECT_EQ(2, d.modes[0].pages);
    EXPECT_EQ("640 x 480, 16 colours", d.modes[1].name);
    EXPECT_FALSE(d.modes[1].title);
    EXPECT_EQ("tiny", d.modes[2].name);
    EXPECT_EQ(8, d.modes[2].width);
    EXPECT_EQ(1, d.modes[2].height);
    EXPECT_EQ(4, d.modes[2].colours);
    EXPECT_EQ(7750, d.modes[2].xasp);
    EXPECT_EQ(10000, d.modes[2].yasp);
}

TEST(Description, WithoutTitleTheFirstModeIsModeZero) {
    DriverDesc d;
    ASSERT_EQ(0, parse_description("device printer\nmode a size=1x1 colours=2 pages=1 aspect=1/1\n", d));
    EXPECT_EQ(DeviceKind::Printer, d.device);
    EXPECT_FALSE(d.has_title);
    ASSERT_EQ(1u, d.modes.size());
    EXPECT_EQ("a", d.modes[0].name);
}

TEST(Description, TitleAloneIsADriverWithoutModes) {
    DriverDesc d;
    ASSERT_EQ(0, parse_description("device window\ntitle \"BGI nothing to show\"\n", d));
    EXPECT_TRUE(d.has_title);
    ASSERT_EQ(1u, d.modes.size());
    const auto& t = d.modes[0];
    EXPECT_TRUE(t.title);
    EXPECT_EQ("BGI nothing to show", t.name);
    // With no real mode to copy from, the title takes a default geometry of 640 x 480, 16 colours,
    // one page and square aspect.
    EXPECT_EQ(640, t.width);
    EXPECT_EQ(480, t.height);
    EXPECT_EQ(16, t.colours);
    EXPECT_EQ(1, t.pages);
    EXPECT_EQ(10000, t.xasp);
    EXPECT_EQ(10000, t.yasp);
}

// Builds one device line followed by n identical modes. They share the name m, so the limit test
// also relies on repeated names being accepted.
std::string modes(int n) {
    std::string s = "device memory\n";
    for (int i = 0; i < n; ++i) s += "mode m size=1x1 colours=2 pages=1 aspect=1/1\n";
    return s;
}

TEST(Description, LimitsAreInclusive) {
    DriverDesc d;
    EXPECT_EQ(0, parse_description(modes(100), d));
    // Every number here is the largest allowed. One step beyond is refused in the table of the
    // next test for size, pages and aspect: 8193, 257 and 65536.
    EXPECT_EQ(0, parse_description("device memory\nmode m size=8192x8192 colours=256 pages=256 aspect=65535/65535\n", d));
    EXPECT_EQ(-4, parse_description(modes(101), d));
}

// Every malformed description is -4, and the target is left alone.
TEST(Description, RejectsMalformedInput) {
    // A mode line that is valid by itself, so a text below that contains it must fail for some
    // other reason.
    const std::string ok_mode = "mode m size=10x10 colours=16 pages=1 aspect=1/1\n";
    // Numbers are plain digits without a sign, and the 20-digit width must be refused as too
    // large, not wrapped round to a small value. All four fields are needed, each once, and
    // neither an unknown key nor a quoted field will do.
    const char* bad_mode_fields[] = {
        "size=0x10 colours=16 pages=1 aspect=1/1",
        "size=10x8193 colours=16 pages=1 aspect=1/1",
        "size=10 colours=16 pages=1 aspect=1/1",
        "size=10x10x10 colours=16 pages=1 aspect=1/1",
        "size=-1x10 colours=16 pages=1 aspect=1/1",
        "size=+5x10 colours=16 pages=1 aspect=1/1",
        "size=99999999999999999999x1 colours=16 pages=1 aspect=1/1",
        "size=10x10 colours=8 pages=1 aspect=1/1",
        "size=10x10 colours=16 pages=0 aspect=1/1",
        "size=10x10 colours=16 pages=257 aspect=1/1",
        "size=10x10 colours=16 pages=1 aspect=0/1",
        "size=10x10 colours=16 pages=1 aspect=1/65536",
        "size=10x10 colours=16 pages=1",                    // missing field
        "size=10x10 colours=16 pages=1 aspect=1/1 pages=1",  // twice
        "size=10x10 colours=16 pages=1 aspect=1/1 depth=3",  // unknown
        "size=10x10 colours=16 pages=1 aspect=1/1 loose",    // not key=value
        "size=10x10 colours=16 pages=1 aspect=1/1 \"size=1x1\"",
        "size= colours=16 pages=1 aspect=1/1",
    };
    for (const char* f : bad_mode_fields) {
        DriverDesc d;
        d.header_text = "kept";
        EXPECT_EQ(-4, parse_description(std::string("device memory\nmode m ") + f + "\n", d)) << f;
        // No half-read mode may reach the caller: the list must still be empty after a failure.
        EXPECT_TRUE(d.modes.empty()) << f;
    }
    // The device line must be there exactly once, and a title at most once and before the modes.
    // Keywords are lower case and unquoted, and a quoted word must be closed and stand apart from
    // its neighbours. The last three entries are bad text: a zero byte, bytes that never occur in
    // UTF-8, and a two-byte character cut short. The zero byte is added as a separate character
    // because a plain literal would end there when turned into a string.
    const std::string bad_files[] = {
        "",
        "# only a comment\n",
        "device memory\n",                                      // no mode
        ok_mode,                                                // no device
        "device tape\n" + ok_mode,
        "device\n" + ok_mode,
        "device memory memory\n" + ok_mode,
        "device memory\ndevice memory\n" + ok_mode,
        "device memory\n" + ok_mode + "device memory\n",
        "DEVICE memory\n" + ok_mode,
        "device memory\ntitle a\ntitle b\n" + ok_mode,
        "device memory\n" + ok_mode + "title late\n",
        "device memory\ntitle\n" + ok_mode,
        "device memory\ntitle \"\"\n" + ok_mode,
        "device memory\ntitle two words\n" + ok_mode,
        "device memory\ntitle \"unclosed\n" + ok_mode,
        "device memory\ntitle \"glued\"word\n" + ok_mode,
        "device memory\ntitle half\"quote\n" + ok_mode,
        "device memory\nmode\n",
        "device memory\n" + ok_mode + "colour 4\n",
        "device memory\n\"mode\" m size=10x10 colours=16 pages=1 aspect=1/1\n",
        std::string("device memory\nmode \"a") + '\0' + "b\" size=1x1 colours=2 pages=1 aspect=1/1\n",
        "device memory\nmode \"\xFF\xFE\" size=1x1 colours=2 pages=1 aspect=1/1\n",
        "device memory\nmode \"\xC3\" size=1x1 colours=2 pages=1 aspect=1/1\n",
    };
    for (const std::string& text : bad_files) {
        DriverDesc d;
        std::string why;
        // Each failure must also give a reason; the other tests leave this argument out.
        EXPECT_EQ(-4, parse_description(text, d, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(Description, AcceptsUtf8Names) {
    DriverDesc d;
    // The bytes C3 97 are one UTF-8 character, the multiplication sign, and they must come back
    // unchanged.
    ASSERT_EQ(0, parse_description("device memory\nmode \"640 \xC3\x97 480\" size=1x1 colours=2 pages=1 aspect=1/1\n", d));
    EXPECT_EQ("640 \xC3\x97 480", d.modes[0].name);
}

}  // namespace
