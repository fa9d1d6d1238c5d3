// Shared pieces of the core tests: a temporary folder, fixture driver files
// and a library put back to its state at program start.
#pragma once

#include "state/context.h"
#include "driver/trace.h"
#include "testing.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace coretest {

namespace fs = std::filesystem;

class TempDir {
public:
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return folder_ / name; }

private:
    testsupport::TempFolder folder_;
    std::string path_ = folder_.path.string();
};

inline void write_bytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string read_bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A whole driver file: marker, header text, 0x1A, description.
inline std::string driver_bytes(const std::string& header, const std::string& description) {
    return std::string("\x7F" "BGI") + header + '\x1A' + description;
}

inline const char* kMemoryDesc =
    "device memory\n"
    "title \"BGI test memory\"\n"
    "mode \"64 x 32, 16 colours\" size=64x32 colours=16 pages=3 aspect=10000/10000\n"
    "mode \"40 x 20, 2 colours\" size=40x20 colours=2 pages=1 aspect=5000/10000\n";

// What the detection callbacks of the tests answer.
inline int g_detect_mode = 0;
inline int detect() { return g_detect_mode; }
inline int refuse() { return -1; }

// Every test runs on a graphics context of its own, as at program start.
class Core : public ::testing::Test {
protected:
    void SetUp() override {
        graph::detail::trace::stop();
        g_detect_mode = 0;
        context_ = std::make_unique<graph::detail::OwnContext>();
    }
    void TearDown() override {
        context_.reset();
        graph::detail::trace::stop();
    }
    // The test's context, for looking at what the calls left behind.
    static graph::detail::Context& ctx() { return graph::detail::context(); }
    // Installs NAME and starts it from dir in `mode` by its driver number.
    static int start(const std::string& dir, const char* name, int mode, int* out_mode = nullptr) {
        int d = graph::installuserdriver(name, detect), m = mode;
        graph::initgraph(d, m, dir);
        if (out_mode) *out_mode = m;
        return d;
    }

private:
    std::unique_ptr<graph::detail::OwnContext> context_;
};

}  // namespace coretest
