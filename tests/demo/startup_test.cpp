// Start-up pieces that need no graphics: the random generator, the number
// conversion, the path split, the command line and the colour tables.
#include "kaleido.h"

#include <gtest/gtest.h>

#include <vector>

// The calls form one chain, each going on from the state the last one left, so adding, dropping or
// moving a call changes every number after it.
TEST(Random, FollowsTheLinearCongruentialStateByHand) {
    // state' = state * 134775813 + 1 (mod 2^32); Random(n) = state' * n div 2^32.
    RandSeed = 0;
    EXPECT_EQ(0, Random(100));      // state 1: 100 div 2^32
    EXPECT_EQ(1u, RandSeed);
    EXPECT_EQ(31, Random(1000));    // state 134775814: 134775814000 div 4294967296 = 31.38
    EXPECT_EQ(134775814u, RandSeed);
    EXPECT_EQ(56428, Random(65535));  // state 3698175007: * 65535 div 2^32 = 56428.9
    EXPECT_EQ(0, Random(0));        // n = 0 gives 0 but still advances: state 870078620
    EXPECT_EQ(870078620u, RandSeed);
    // 1172187917 * 360 div 2^32 is 98.25 cut to 98, and the next call gives 8.06 cut to 8.
    EXPECT_EQ(98, Random(360));     // state 1172187917
    EXPECT_EQ(8, Random(12));       // state 2884733762
}

TEST(Random, StaysBelowItsBoundAndRepeatsFromTheSameSeed) {
    // From this seed the first state is 4160191484, which gives 6.78 for a bound of 7, so the run
    // starts close to the upper limit.
    RandSeed = 0xFFFFFFFFu;
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random(7);
        ASSERT_LT(v, 7);
        first.push_back(v);
    }
    RandSeed = 0xFFFFFFFFu;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(first[i], Random(7));
    // RandomColor takes its upper bound from MaxColor, so that is set first. Colour 0 must not
    // come up.
    MaxColor = 15;
    for (int i = 0; i < 1000; ++i) {
        const int c = RandomColor();
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 15);
    }
}

// The whole text has to be a number: blanks, trailing letters and a sign or dollar without digits
// are refused. The sign goes before the dollar, so "-$10" is -16. A number too large still counts
// as read and is held at the 32-bit limit, which lets a caller's range check reject it.
TEST(TextToInt, ReadsSignedDecimalAndDollarHexWhole) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"5", true, 5},       {"+5", true, 5},          {"-1", true, -1},
        {"0012", true, 12},   {"$FF", true, 255},       {"$ff", true, 255},
        {"-$10", true, -16},  {"$7fffffff", true, 2147483647},
        {"99999999999", true, 2147483647},  // beyond 32 bits: saturated, so still out of range
        {"-99999999999", true, -2147483647 - 1},
        {"", false, 0},       {"+", false, 0},          {"$", false, 0},
        {"2x", false, 0},     {" 5", false, 0},         {"5 ", false, 0},
        {"0x10", false, 0},   {"$G", false, 0},         {"1.5", false, 0},
        {"?", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = 0;
        // After a refusal only the return value is checked; what value then holds is left open.
        EXPECT_EQ(c.ok, TextToInt(c.text, value)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
}

// The directory keeps its slash and is cut at 67 characters, the name at 8. Seventy letters before
// the slash therefore lose three letters and the slash itself, while the name is still found after
// it.
TEST(SplitDriverPath, DirectoryUpToTheLastSlashNameUpToTheFirstDot) {
    struct Case {
        std::string path, dir, name;
    } cases[] = {
        {"/drv/MYDRV.XYZ", "/drv/", "MYDRV"},
        {"MEMORY", "", "MEMORY"},
        {"a/b/c.d.e", "a/b/", "c"},
        {"/drv/", "/drv/", ""},
        {"LONGERNAME.BGI", "", "LONGERNA"},
        {"C:\\DRV\\X.BGI", "", "C:\\DRV\\X"},  // only "/" separates on this system
        {std::string(70, 'd') + "/N.BGI", std::string(67, 'd'), "N"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Both results start with old text, so an empty part has to be written as empty and not
        // just left alone.
        std::string dir = "old", name = "old";
        SplitDriverPath(c.path, dir, name);
        EXPECT_EQ(c.dir, dir) << c.path;
        EXPECT_EQ(c.name, name) << c.path;
    }
}

// The third number is stored times 8: 5 gives 40 and 31 gives 248. The values 99, -1 and x fall
// back to 0, as does the huge one, which is saturated and so out of range. A mode of "?" gives -1.
// Settings in parentheses come before the mode and lose only the outer pair, so "((a)b)" becomes
// "(a)b".
TEST(ReadCommandLine, AcceptedFormsFillTheState) {
    struct Case {
        std::vector<std::string> args;
        std::string path, name, settings;
        int mode, writeModeBase;
    } cases[] = {
        {{"/d/MEMORY.BGI"}, "/d/", "MEMORY", "", -1, 0},
        {{"MEMORY", "2"}, "", "MEMORY", "", 2, 0},
        {{"MEMORY", "2", "5"}, "", "MEMORY", "", 2, 40},
        {{"MEMORY", "$FF", "31"}, "", "MEMORY", "", 255, 248},
        {{"MEMORY", "2", "99"}, "", "MEMORY", "", 2, 0},
        {{"MEMORY", "2", "-1"}, "", "MEMORY", "", 2, 0},
        {{"MEMORY", "2", "x"}, "", "MEMORY", "", 2, 0},
        {{"MEMORY", "2", "99999999999"}, "", "MEMORY", "", 2, 0},
        {{"MEMORY", "?", "5"}, "", "MEMORY", "", -1, 40},
        {{"MEMORY", "(abc)"}, "", "MEMORY", "abc", -1, 0},
        {{"MEMORY", "()", "2"}, "", "MEMORY", "", 2, 0},
        {{"MEMORY", "((a)b)", "0", "3"}, "", "MEMORY", "(a)b", 0, 24},
    };
    // The cases share the program's globals, so each call must also reset what the one before it
    // set, such as the 248 ahead of the "99" case.
    for (const Case& c : cases) {
        std::vector<std::string> storage = {"kaleido"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers go into storage, which must not grow or change from here until the call
        // returns.
        for (auto& s : storage) argv.push_back(s.data());
        ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(c.path, DriverPath) << storage[1];
        EXPECT_EQ(c.name, DriverName) << storage[1];
        EXPECT_EQ(c.settings, DriverSettings) << storage[1];
        EXPECT_EQ(c.mode, DriverMode) << storage[1];
        EXPECT_EQ(c.writeModeBase, WriteModeBase) << storage[1];
        EXPECT_EQ(DriverMode, AutoDetect());
    }
}

namespace {
using RGB = std::array<std::uint8_t, 3>;
// The casts are needed because braces do not allow an int variable to narrow to a byte.
RGB C(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}
}  // namespace

TEST(ColorTable, TwoAndFourColours) {
    MaxColor = 1;
    // The filler is a colour the table never uses, so an entry the build leaves untouched shows up
    // in the loop below.
    ColorTable.fill(C(9, 9, 9));
    BuildColorTable();
    EXPECT_EQ(C(0, 0, 0), ColorTable[0]);
    EXPECT_EQ(C(63, 63, 63), ColorTable[1]);
    for (int i = 2; i < 256; ++i) ASSERT_EQ(C(0, 0, 0), ColorTable[i]) << i;

    MaxColor = 3;
    BuildColorTable();
    const RGB four[] = {C(0, 0, 0), C(0, 0, 63), C(63, 0, 0), C(63, 63, 63)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(four[i], ColorTable[i]) << i;
    for (int i = 4; i < 256; ++i) ASSERT_EQ(C(0, 0, 0), ColorTable[i]) << i;
}

TEST(ColorTable, SixteenColourSetForAnyOtherCount) {
    const RGB sixteen[16] = {C(0, 0, 0),    C(0, 0, 31),  C(0, 31, 0),  C(0, 31, 31),
                             C(31, 0, 0),   C(31, 0, 31), C(31, 31, 0), C(31, 31, 31),
                             C(15, 15, 15), C(0, 0, 63),  C(0, 63, 0),  C(0, 63, 63),
                             C(63, 0, 0),   C(63, 0, 63), C(63, 63, 0), C(63, 63, 63)};
    for (int maxColor : {7, 15, 255}) {
        MaxColor = static_cast<std::int16_t>(maxColor);
        BuildColorTable();
        for (int i = 0; i < 16; ++i) EXPECT_EQ(sixteen[i], ColorTable[i]) << maxColor << " " << i;
        // With 255 the entries from 16 on hold the ramps and the cube, which the next test checks.
        if (maxColor <= 15) {
            for (int i = 16; i < 256; ++i) ASSERT_EQ(C(0, 0, 0), ColorTable[i]) << i;
        }
    }
}

// Seven ramps of 16 entries start at 16 and rise by 4, so entry 88 is the ninth of the ramp at 80
// and has 8 * 4 = 32. From 128 on, the entry's bits give the colour: bits 0 to 2 times 8 are red,
// bits 3 to 5 times 8 green, and bits 5 and 6 times 8 plus 32 blue. Entry 165 is 128 + 37, so red
// is 5 * 8, green 4 * 8 and blue 32 + 8.
TEST(ColorTable, RampsAndColourCubeFor256Colours) {
    MaxColor = 255;
    BuildColorTable();
    const struct {
        int entry;
        RGB rgb;
    } cases[] = {
        {16, C(0, 0, 0)},     {17, C(0, 0, 4)},     {31, C(0, 0, 60)},    // blue ramp
        {47, C(0, 60, 0)},    {63, C(0, 60, 60)},   {79, C(60, 0, 0)},    // green, cyan, red
        {88, C(32, 0, 32)},   {111, C(60, 60, 0)},  {127, C(60, 60, 60)}, // magenta, yellow, grey
        {128, C(0, 0, 32)},   {129, C(8, 0, 32)},   {136, C(0, 8, 32)},
        {165, C(40, 32, 40)},  // bit 5 counts in green and blue
        {224, C(0, 32, 56)},  {255, C(56, 56, 56)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rgb, ColorTable[c.entry]) << c.entry;
}

// Each of the three fades has 85 entries, with b = (64 * i + 42) div 85 rising from 0 to 63 as the
// old colour falls by the same amount. Both ends are pure, so green stands at 85, closing the
// first fade, and at 86, opening the second.
TEST(RainbowTable, RunsRedGreenBlueRedAndLeavesEntryZero) {
    ColorTableType table;
    table.fill(C(1, 2, 3));
    BuildRainbowTable(table);
    EXPECT_EQ(C(1, 2, 3), table[0]);
    EXPECT_EQ(C(63, 0, 0), table[1]);     // i = 0: b = 42 div 85 = 0
    EXPECT_EQ(C(62, 1, 0), table[2]);     // i = 1: b = 106 div 85 = 1
    EXPECT_EQ(C(0, 63, 0), table[86]);
    EXPECT_EQ(C(0, 0, 63), table[171]);
    EXPECT_EQ(C(63, 0, 0), table[255]);   // i = 84: b = 5418 div 85 = 63
    EXPECT_EQ(C(0, 63, 0), table[85]);
}
