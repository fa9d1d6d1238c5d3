// The driver file and its header text, and the tests on texts our drivers use.
#include "driverinfo.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace driverinfo {

namespace {
constexpr std::uint8_t kTextEnd = 0x1A;
constexpr long kTextStart = 4;  // after the file's marker
// KALEIDO reads on to the 0x1A however far it lies: in blocks this large a
// gigabyte without one takes a fraction of a second.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
}  // namespace

std::string FindDriverFile(const std::string& file_name) { return dos::find_file(file_name); }

int ReadHeaderText(const Config& config, dos::File& file, std::string& DriverHeaderText) {
    DriverHeaderText.clear();
    int rc = dos::seek(file, kTextStart);
    // Without reading to the 0x1A no more than the capacity is ever read.
    const std::size_t block_size = config.read_to_marker ? kBlockSize : config.header_capacity;
    // Left unset, as make_unique_for_overwrite would (which the page's older
    // C++ library lacks).
    const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[block_size]);
    std::size_t consumed = 0;  // bytes of the text read so far
    bool ended = false;        // a zero byte ended the text; the rest is not kept
    while (rc == 0) {
        std::size_t want = block_size;
        if (!config.read_to_marker) want = config.header_capacity - consumed;
        if (want == 0) break;
        std::size_t got = 0;
        rc = dos::read_block(file, block.get(), want, got);
        if (rc != 0) break;
        if (got == 0) {
            rc = dos::rtDiskRead;  // the file ends before the 0x1A
            break;
        }
        const auto* mark = static_cast<const std::uint8_t*>(std::memchr(block.get(), kTextEnd, got));
        const std::size_t text_bytes = mark ? static_cast<std::size_t>(mark - block.get()) : got;
        if (!ended && DriverHeaderText.size() < config.header_capacity) {
            std::size_t keep = std::min(text_bytes, config.header_capacity - DriverHeaderText.size());
            if (config.zero_ends_text) {
                if (const void* zero = std::memchr(block.get(), 0, keep)) {
                    keep = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - block.get());
                    ended = true;
                }
            }
            DriverHeaderText.append(reinterpret_cast<const char*>(block.get()), keep);
        }
        consumed += text_bytes;
        if (mark) break;
    }
    if (rc == dos::rtDiskRead && !config.end_of_file_is_error) rc = 0;
    int closed = dos::close(file);
    return rc != 0 ? rc : closed;
}

int ReadHeaderText(const Config& config, const std::string& file_name,
                   std::string& DriverHeaderText) {
    DriverHeaderText.clear();
    dos::File file;
    if (int rc = dos::open_read(file_name, file); rc != 0) return rc;
    return ReadHeaderText(config, file, DriverHeaderText);
}

bool HasSignature(std::string_view DriverHeaderText) {
    return DriverHeaderText.find(kSignature) != std::string_view::npos;
}

bool IsTitleName(std::string_view name) { return name.starts_with(kTitlePrefix); }

bool IsPrinterTitle(std::string_view title) {
    return title.substr(std::min(title.size(), kTitlePrefix.size()), kPrinterWord.size()) ==
           kPrinterWord;
}

bool ConsoleOut() { return dos::console_out(); }

}  // namespace driverinfo
