// The tone through SDL audio: a device that opens plays it, and where none
// opens the answer is false (the console then rings the bell) without delay
// or damage to a later try.
#include "device/window_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace graph::detail {
namespace {

TEST(WindowAudio, PlaysWhereADeviceOpensAndDeclinesWhereNoneDoes) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(window_audio::tone(440));
    EXPECT_FALSE(window_audio::tone(880));  // not tried again until shut down
    window_audio::silence();
    window_audio::shutdown();

    // SDL's dummy driver runs the wave generator without a sound card.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(window_audio::tone(440));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(window_audio::tone(100000));  // above what the rate can carry
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    window_audio::silence();
    window_audio::shutdown();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace graph::detail
