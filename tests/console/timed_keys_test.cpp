// Keys given in advance with pauses (schedule_keys), and a window that is
// there but hidden: a key wait with nothing to read from ends the program.
#include "console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The terminal is left alone from here on, so only the scheduled keys count.
void no_terminal() { console::feed_keys(""); }

TEST(TimedKeys, JoinTheQueueOnlyAfterTheirPause) {
    no_terminal();
    console::schedule_keys(0, {'a'});
    console::schedule_keys(300, {'b', 'c'});
    console::schedule_keys(200, {0, 59});
    EXPECT_EQ('a', console::readkey());
    EXPECT_FALSE(console::keypressed()) << "b came before its pause";
    EXPECT_EQ(-1, console::peekkey());

    // readkey waits for them: b and c together, then F1 a pause later.
    const Clock::time_point start = Clock::now();
    EXPECT_EQ('b', console::readkey());
    const Clock::time_point b_came = Clock::now();
    EXPECT_TRUE(console::keypressed());
    EXPECT_EQ('c', console::readkey());
    EXPECT_FALSE(console::keypressed());
    EXPECT_EQ(0, console::readkey());
    EXPECT_EQ(59, console::readkey());
    EXPECT_GE(b_came - start, milliseconds(250));
    EXPECT_GE(Clock::now() - b_came, milliseconds(200));
}

TEST(TimedKeys, APollingLoopRunsUntilItsKey) {
    no_terminal();
    console::schedule_keys(200, {'x'});
    int passes = 0;
    while (!console::keypressed()) {
        ++passes;
        console::delay(5);
    }
    EXPECT_GT(passes, 10);
    EXPECT_EQ('x', console::readkey());
}

std::vector<console::MouseSample> g_samples;
void take_sample(const console::MouseSample& s) { g_samples.push_back(s); }

TEST(TimedKeys, MouseSamplesComeWithTheKeysOfTheirPause) {
    no_terminal();
    g_samples.clear();
    console::set_mouse_hook(&take_sample);
    console::schedule_keys(0, {}, {{1, 2, 1}});
    console::schedule_keys(200, {'m'}, {{3, 4, 1}, {3, 4, 0}});
    EXPECT_EQ((std::vector<console::MouseSample>{{1, 2, 1}}), g_samples) << "the first came at once";
    // Looking for the mouse hands over what is due, without a key poll.
    console::gather_input();
    EXPECT_EQ(1u, g_samples.size()) << "the second came before its pause";
    const Clock::time_point start = Clock::now();
    while (g_samples.size() < 3 && Clock::now() - start < std::chrono::seconds(5)) {
        console::gather_input();
        std::this_thread::sleep_for(milliseconds(5));
    }
    EXPECT_GE(Clock::now() - start, milliseconds(150));
    EXPECT_EQ((std::vector<console::MouseSample>{{1, 2, 1}, {3, 4, 1}, {3, 4, 0}}), g_samples);
    EXPECT_EQ('m', console::readkey()) << "its key came with it";
    console::set_mouse_hook(nullptr);
}

void pump() {}
bool hidden() { return false; }
bool shown() { return true; }

TEST(HiddenWindowDeathTest, KeyWaitWithNothingElseEndsAsNoKeyboard) {
    EXPECT_EXIT(
        {
            no_terminal();
            console::set_window_hooks({&pump, nullptr, nullptr});
            console::set_shown_hook(&hidden);
            console::readkey();
        },
        testing::ExitedWithCode(1), "No keyboard");
    // Shown, the window may still give a key: a timed one comes first.
    no_terminal();
    console::set_window_hooks({&pump, nullptr, nullptr});
    console::set_shown_hook(&shown);
    console::schedule_keys(50, {'k'});
    EXPECT_EQ('k', console::readkey());
    console::clear_window_hooks();
}

}  // namespace
