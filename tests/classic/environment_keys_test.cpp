// keys= of the built-in adapters' settings: characters, named keys, the
// pauses of {wait N} and the mouse items {mouse X Y B}; a bad item is left
// out whole and named with its value.
#include "adapters/adapters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using graph::detail::KeyPause;
using graph::detail::MouseItem;
using graph::detail::parse_environment_settings;

struct Case {
    const char* text;
    std::vector<int> keys;
    std::vector<KeyPause> pauses;
    const char* said;  // what standard error names, or "" for nothing
};

TEST(EnvironmentKeys, PausesAndTheirBadValues) {
    const Case cases[] = {
        {"keys={wait 2000}x", {'x'}, {{0, 2000}}, ""},
        {"keys=ab{wait 150}{up}{WAIT 0}c", {'a', 'b', 0, 72, 'c'}, {{2, 150}, {4, 0}}, ""},
        {"keys={wait  7 }", {}, {{0, 7}}, ""},  // blanks around the number
        {"keys=x{wait 3600000}", {'x'}, {{1, 3600000}}, ""},
        // Two items: the second's pauses count from the first's keys on.
        {"keys=ab,keys={wait 5}c", {'a', 'b', 'c'}, {{2, 5}}, ""},
        {"keys=x{wait}y", {}, {}, "'keys=x{wait}y' left out: {wait} needs its pause"},
        {"keys=x{wait abc}", {}, {}, "'keys=x{wait abc}' left out: {wait abc}: the pause is a whole number of "
                                     "milliseconds from 0 to 3600000, not 'abc'"},
        {"keys={wait -5}x", {}, {}, "not '-5'"},
        {"keys={wait 1.5}x", {}, {}, "not '1.5'"},
        {"keys={wait 3600001}x", {}, {}, "not '3600001'"},
        {"keys={wait 99999999999999999999}x", {}, {}, "not '99999999999999999999'"},
        {"keys={waiting}x", {}, {}, "no key named {waiting}"},
        {"keys=x{wait 20", {}, {}, "no key named {wait 20"},
        // A bad item spoils only itself.
        {"keys={wait x}a,keys=b{wait 9}", {'b'}, {{1, 9}}, "not 'x'"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const auto env = parse_environment_settings(c.text, false);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.keys, env.keys) << c.text;
        EXPECT_EQ(c.pauses, env.pauses) << c.text;
        if (*c.said) EXPECT_NE(std::string::npos, said.find(c.said)) << c.text << ": " << said;
        else EXPECT_EQ("", said) << c.text;
    }
}

TEST(EnvironmentKeys, MouseItemsGoWithTheKeysOfTheirPause) {
    struct MouseCase {
        const char* text;
        std::vector<int> keys;
        std::vector<MouseItem> mouse;  // group, x, y, buttons
        const char* said;
    };
    const MouseCase cases[] = {
        {"keys={mouse 10 20 1}", {}, {{0, 10, 20, 1}}, ""},
        {"keys=a{wait 100}{MOUSE  639 479  7 }{wait 50}{mouse 0 0 0}b", {'a', 'b'},
         {{1, 639, 479, 7}, {2, 0, 0, 0}}, ""},
        // Two items: the second's groups count on from the first's pauses.
        {"keys={wait 5}x,keys={mouse 1 2 4}", {'x'}, {{1, 1, 2, 4}}, ""},
        {"keys={mouse 32767 0 2}", {}, {{0, 32767, 0, 2}}, ""},
        {"keys=x{mouse 1 2}", {}, {}, "'keys=x{mouse 1 2}' left out: {mouse 1 2}: a mouse item is {mouse X Y B}"},
        {"keys={mouse 1 2 8}", {}, {}, "B from 0 to 7"},
        {"keys={mouse 32768 2 0}", {}, {}, "X and Y from 0 to 32767"},
        {"keys={mouse -1 2 0}", {}, {}, "{mouse -1 2 0}: a mouse item"},
        {"keys={mouse 1 2 3 4}", {}, {}, "{mouse 1 2 3 4}: a mouse item"},
        {"keys={mouse 1,5 2 3}", {}, {}, "left out"},
        {"keys={mouse x y 1}", {}, {}, "{mouse x y 1}: a mouse item"},
        {"keys={mouse}", {}, {}, "{mouse}: a mouse item"},
        {"keys={mousey}", {}, {}, "no key named {mousey}"},
    };
    for (const MouseCase& c : cases) {
        testing::internal::CaptureStderr();
        const auto env = parse_environment_settings(c.text, false);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.keys, env.keys) << c.text;
        EXPECT_EQ(c.mouse, env.mouse) << c.text;
        if (*c.said) EXPECT_NE(std::string::npos, said.find(c.said)) << c.text << ": " << said;
        else EXPECT_EQ("", said) << c.text;
    }
}

// bios= asks for the calls and ports nobody answers to be named.
TEST(EnvironmentSettings, BiosReport) {
    struct BiosCase {
        const char* text;
        bool report;
        const char* said;
    };
    const BiosCase cases[] = {
        {"", false, ""},
        {"bios=report", true, ""},
        {"BIOS=Report", true, ""},
        {"bios=report,bios=quiet", false, ""},
        {"bios=loud", false, "'bios=loud' left out: bios= is report or quiet"},
    };
    for (const BiosCase& c : cases) {
        testing::internal::CaptureStderr();
        const auto env = parse_environment_settings(c.text, false);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.report, env.report_calls) << c.text;
        if (*c.said) EXPECT_NE(std::string::npos, said.find(c.said)) << c.text << ": " << said;
        else EXPECT_EQ("", said) << c.text;
    }
}

}  // namespace
