// The last frame as a PNG file: the visual page, in the colours it shows,
// written whenever the device closes (closegraph, or a switch of mode), so
// the file holds the frame the program left on the screen.
#include "adapters.h"

#include "../device/png_sheet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace graph::detail {
namespace {

// Written under a temporary name in the same folder, then renamed: the file
// is the whole frame or the one before it, never half of one.
std::string write_frame(const std::string& file) {
    const State& s = S();
    const std::size_t n = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    const std::size_t v = static_cast<std::size_t>(s.visual);
    std::vector<std::uint8_t> blank;
    const std::uint8_t* pixels = v < s.pages.size() ? s.pages[v].pixels : nullptr;
    if (!pixels) {
        blank.assign(n, 0);  // never drawn on
        pixels = blank.data();
    }
    std::array<Rgb, 256> rgb;
    visible_colours(rgb);

    std::string tmp = file + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return std::strerror(errno);
    ::fchmod(fd, 0644);  // as any new file would be; mkstemp's 0600 is for its own safety
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    }
    std::string why = write_png_sheet(out, pixels, s.width, s.height, s.colours, rgb);
    if (std::fclose(out) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty() && std::rename(tmp.c_str(), file.c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) ::unlink(tmp.c_str());
    return why;
}

class LastFrameDevice final : public Device {
public:
    LastFrameDevice(std::unique_ptr<Device> inner, std::string file) : inner_(std::move(inner)), file_(std::move(file)) {}

    int open(const DeviceContext& ctx) override { return inner_->open(ctx); }
    void close() override {
        if (const std::string why = write_frame(file_); !why.empty()) {
            fail(grIOerror);
            report(std::string(kSettingsVariable) + ": last frame not written to " + file_ + ": " + why);
        }
        inner_->close();
    }
    void changed() override { inner_->changed(); }
    void present_now() override { inner_->present_now(); }
    void before_clear(int page) override { inner_->before_clear(page); }
    void option_code(int code) override { inner_->option_code(code); }
    void hide() override { inner_->hide(); }
    void show() override { inner_->show(); }

private:
    std::unique_ptr<Device> inner_;
    std::string file_;
};

}  // namespace

std::unique_ptr<Device> with_last_frame(std::unique_ptr<Device> device) {
    const std::string& file = S().settings.last_frame;
    if (file.empty() || !device) return device;
    return std::make_unique<LastFrameDevice>(std::move(device), file);
}

}  // namespace graph::detail
