// The tone through SDL audio: a device that opens plays it, and where none
// opens the answer is false (the console then rings the bell) without delay,
// without a word on standard error, and without damage to a later try.
#include "device/window_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace graph::detail {
namespace {

// What the process writes on standard error (descriptor 2) while `run` runs.
template <class F>
std::string standard_error_of(F run) {
    char path[] = "/tmp/kaleido-audio-XXXXXX";
    const int file = ::mkstemp(path);
    EXPECT_GE(file, 0);
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(file, 2);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    ::unlink(path);
    return text.str();
}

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

TEST(WindowAudio, TheMachinesOwnAudioSaysNothingOnStandardError) {
    // SDL picks the machine's own sound system. In a machine without a sound
    // card the open fails; with one, a short tone plays. Either way quietly.
    ::unsetenv("SDL_AUDIODRIVER");
    const std::string said = standard_error_of([] {
        window_audio::tone(440);
        window_audio::silence();
        window_audio::shutdown();
        window_audio::tone(880);  // and again after a shutdown
        window_audio::silence();
        window_audio::shutdown();
    });
    EXPECT_EQ("", said);
}

}  // namespace
}  // namespace graph::detail
