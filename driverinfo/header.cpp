// The driver file and its header text, and the tests on texts our drivers use.
#include "driverinfo.h"

#include <algorithm>

namespace driverinfo {

namespace {
constexpr std::uint8_t kTextEnd = 0x1A;
constexpr long kTextStart = 4;  // after the file's marker
}  // namespace

std::string FindDriverFile(const std::string& file_name) { return dos::find_file(file_name); }

int ReadHeaderText(const Config& config, dos::File& file, std::string& DriverHeaderText) {
    DriverHeaderText.clear();
    int rc = dos::seek(file, kTextStart);
    bool ended = false;  // a zero byte ended the text; the rest is not kept
    while (rc == 0) {
        if (!config.read_to_marker && DriverHeaderText.size() >= config.header_capacity) break;
        std::uint8_t byte = 0;
        rc = dos::read_byte(file, byte);
        if (rc != 0) break;
        if (byte == kTextEnd) break;
        if (byte == 0 && config.zero_ends_text) ended = true;
        if (!ended && DriverHeaderText.size() < config.header_capacity)
            DriverHeaderText += static_cast<char>(byte);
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
