// The pending result code and the sentences that explain result codes.
#include "entry.h"
#include "../driver/trace.h"

namespace graph {
namespace {

// " (FILE)" after the message of a driver or font file that could not be
// found; each names the file of its own failure.
std::string naming(const std::string& file) { return file.empty() ? std::string() : " (" + file + ")"; }

std::string message(int code) {
    switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics not initialised (call initgraph first)";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return "Device driver file not found" + naming(detail::context().registry.missing_file());
    case grInvalidDriver: return "Invalid device driver file";
    case grNoLoadMem: return "Not enough memory to load the driver";
    case grNoScanMem: return "Out of memory in scan fill";
    case grNoFloodMem: return "Out of memory in flood fill";
    case grFontNotFound: return "Font file not found" + naming(detail::context().registry.missing_font());
    case grNoFontMem: return "Not enough memory to load the font";
    case grInvalidMode: return "Invalid graphics mode for the selected driver";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics input/output error";
    case grInvalidFont: return "Invalid font file";
    case grInvalidFontNum: return "Invalid font number";
    case grInvalidDeviceNum: return "Invalid device number";
    case grInvalidVersion: return "Invalid version number";
    default: return "Graphics error (code " + std::to_string(code) + ")";
    }
}

}  // namespace

int graphresult() {
    const int code = detail::context().registry.take_result();
    if (detail::trace::on()) detail::trace::Line("graphresult").ret(code);
    return code;
}

std::string grapherrormsg(int code) {
    std::string text = message(code);
    if (detail::trace::on()) detail::trace::Line("grapherrormsg").arg(code).ret(text);
    return text;
}

}  // namespace graph
