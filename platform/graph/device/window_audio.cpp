#include "window_audio.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <dlfcn.h>

namespace graph::detail::window_audio {

namespace {

constexpr int kRate = 44100;
constexpr std::int16_t kAmplitude = 6000;  // a beep, not a blast

enum class Audio { Untried, Open, Unavailable };
Audio g_audio = Audio::Untried;
SDL_AudioDeviceID g_device = 0;
std::atomic<unsigned> g_hz{0};
std::uint32_t g_phase = 0;  // audio thread only: 2^32 is one period

void fill(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const int n = len / static_cast<int>(sizeof(std::int16_t));
    const unsigned hz = g_hz.load(std::memory_order_relaxed);
    const auto step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(hz) << 32) / kRate);
    for (int i = 0; i < n; ++i) {
        out[i] = hz == 0 ? 0 : (g_phase & 0x80000000u) ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
        g_phase += step;
    }
}

// The sound library under SDL reports every step of a failed device open on
// standard error. A machine without a sound card is no fault here (the
// terminal bell stands in), so its reports are turned off before SDL first
// opens it. The library stays loaded, so the quiet handler stays in place.
void ignore_sound_library_error(const char*, int, const char*, int, const char*, ...) {}

void quiet_sound_library() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;  // not installed: SDL uses another or none, and it has nothing to say
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(lib, "snd_lib_error_set_handler")))
        set(&ignore_sound_library_error);
}

bool open_audio() {
    quiet_sound_library();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // short buffers: the tone stops soon after nosound
    want.callback = fill;
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (g_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

}  // namespace

bool tone(unsigned hz) {
    if (g_audio == Audio::Untried) g_audio = open_audio() ? Audio::Open : Audio::Unavailable;
    if (g_audio != Audio::Open) return false;
    // Above half the sample rate a square wave only aliases.
    g_hz.store(hz < kRate / 2 ? hz : kRate / 2 - 1, std::memory_order_relaxed);
    return true;
}

void silence() { g_hz.store(0, std::memory_order_relaxed); }

void shutdown() {
    if (g_audio == Audio::Open) {
        SDL_CloseAudioDevice(g_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_device = 0;
    }
    g_audio = Audio::Untried;
    g_hz.store(0, std::memory_order_relaxed);
}

}  // namespace graph::detail::window_audio
