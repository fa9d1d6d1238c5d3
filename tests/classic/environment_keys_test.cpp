// keys= of the built-in adapters' settings: characters, named keys and the
// pauses of {wait N}; a bad item is left out whole and named with its value.
#include "adapters/adapters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using graph::detail::KeyPause;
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
