// The description part of a driver file on its own, with a dictionary of its
// words, so the fuzzer gets deep into the item and field rules quickly.
#include "check_driver.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace graph::detail;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DriverDesc desc;
    desc.header_text = "kept";
    std::string why;
    const int rc = parse_description(text, desc, &why);
    if (rc != 0) {
        if (rc != graph::grInvalidDriver || why.empty()) std::abort();
        return 0;
    }
    if (desc.header_text != "kept") std::abort();  // the description leaves it alone
    fuzz::CheckDescription(desc);
    return 0;
}
