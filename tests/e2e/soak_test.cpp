// Long runs: fifty whole runs of KALEIDO on the memory driver, each in a
// random mode with keys typed at random moments. Every run must end by
// itself with exit code 0 (Esc or the farewell page), give the terminal back
// and leave no sanitizer report. Each run's seed is printed when it fails;
// KALEIDO_SOAK_SEED=<seed> replays that one run alone, KALEIDO_SOAK_RUNS=<n>
// changes the number of runs.
#include "bad_input_support.h"
#include "pty.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace {

using namespace faults;

struct Soak {
    std::uint64_t seed = 0;
    int mode = 1;
    int option = 0;
    std::string keys;  // for the failure message
    bool esc_sent = false;  // a lone Esc was typed before the end
    pty::Result result;
};

// Keys a person might press: ordinary keys, Tab, Enter, page selections
// (with digits and without), arrow and function keys, now and then Esc.
std::string RandomKey(std::mt19937_64& rng) {
    static const char* const kKeys[] = {"x", " ", "\t", "\r", "q", "7", "a3", "A0", "v1", "V9", "ax", "a",
                                        "v", "\x1b[A", "\x1b[B", "\x1bOP", "\x1b[15~", "\x1bx"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kKeys) - 1);
    if (std::uniform_int_distribution<int>(0, 199)(rng) == 0) return "\x1b";
    return kKeys[pick(rng)];
}

Soak RunOne(std::uint64_t seed) {
    Soak s;
    s.seed = seed;
    std::mt19937_64 rng(seed);
    s.mode = std::uniform_int_distribution<int>(1, 5)(rng);
    s.option = std::uniform_int_distribution<int>(0, 40)(rng);  // 32..40 is a bad code: option 0
    pty::Options o;
    o.timeout_ms = 30000;  // whole runs of the programs under the sanitizers
    o.argv = {kKaleido, kDrivers + "MEMORY", std::to_string(s.mode), std::to_string(s.option)};
    o.steps = {pty::after(kGoAhead, "x", 150)};
    // Enough keys to pass every page even when some only select pages.
    for (int i = 0; i < 140; ++i) {
        const std::string key = RandomKey(rng);
        const int delay = std::uniform_int_distribution<int>(0, 60)(rng);
        s.keys += key == "\x1b" ? "<Esc>" : key;
        s.keys += "/" + std::to_string(delay) + " ";
        o.steps.push_back(pty::after("", key, delay));
    }
    // Then the farewell: any key ends the run.
    for (int i = 0; i < 20; ++i) o.steps.push_back(pty::after("", "x", 200));
    o.timeout_ms = 90000;
    s.result = pty::run(o);
    for (int i = 1; i < s.result.steps_done && i < static_cast<int>(o.steps.size()); ++i)
        if (o.steps[static_cast<std::size_t>(i)].send == "\x1b") s.esc_sent = true;
    return s;
}

std::string Failure(const Soak& s) {
    const pty::Result& r = s.result;
    std::vector<std::string> problems;
    if (r.timed_out) problems.push_back("did not end");
    if (r.signal) problems.push_back("ended by signal " + std::to_string(r.signal));
    else if (r.exit_code != 0) problems.push_back("exit code " + std::to_string(r.exit_code));
    if (!pty::same_modes(r.before, r.after)) problems.push_back("terminal not restored");
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"})
        if (r.terminal.find(report) != std::string::npos) problems.push_back(std::string("report: ") + report);
    if (problems.empty()) return {};
    std::ostringstream msg;
    msg << "run with seed " << s.seed << " (replay: KALEIDO_SOAK_SEED=" << s.seed << "), mode " << s.mode
        << ", option " << s.option << ":";
    for (const std::string& p : problems) msg << " " << p << ";";
    msg << "\n  keys (key/delay ms): " << s.keys.substr(0, 600)
        << "\n  terminal tail: " << r.terminal.substr(r.terminal.size() > 1500 ? r.terminal.size() - 1500 : 0);
    return msg.str();
}

int RunsWanted() {
    const char* env = std::getenv("KALEIDO_SOAK_RUNS");
    return env ? std::max(1, std::atoi(env)) : 50;
}

}  // namespace

TEST(Soak, FiftyWholeRunsWithKeysAtRandomMoments) {
    std::vector<std::uint64_t> seeds;
    if (const char* replay = std::getenv("KALEIDO_SOAK_SEED")) {
        seeds.push_back(std::strtoull(replay, nullptr, 10));
    } else {
        std::random_device device;
        for (int i = 0; i < RunsWanted(); ++i) seeds.push_back((std::uint64_t{device()} << 32) | device());
    }
    // A few runs at a time: each mostly waits for its next key.
    const unsigned parallel = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::mutex lock;
    std::size_t next = 0;
    std::vector<Soak> done;
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < parallel; ++w)
        workers.emplace_back([&] {
            for (;;) {
                std::uint64_t seed;
                {
                    std::lock_guard<std::mutex> g(lock);
                    if (next == seeds.size()) return;
                    seed = seeds[next++];
                }
                Soak s = RunOne(seed);
                std::lock_guard<std::mutex> g(lock);
                done.push_back(std::move(s));
            }
        });
    for (std::thread& t : workers) t.join();
    ASSERT_EQ(seeds.size(), done.size());
    int esc = 0, farewell = 0;
    for (const Soak& s : done) {
        const std::string failure = Failure(s);
        EXPECT_TRUE(failure.empty()) << failure;
        (s.esc_sent ? esc : farewell)++;
    }
    std::cout << done.size() << " runs: " << farewell << " through the farewell page, " << esc << " ended by Esc\n";
}
