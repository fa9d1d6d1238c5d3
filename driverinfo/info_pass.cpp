// The info pass: our drivers answer the mode queries once they run, so the
// driver is started in mode 0 (its title mode) before anything is listed.
#include "driverinfo.h"

#include "graph.h"

namespace driverinfo {

namespace {

[[noreturn]] void graphics_error(const Config& config, int code) {
    std::string message = std::string(kGraphicsError) + graph::grapherrormsg(code);
    if (config.errors_to_stderr) {
        dos::flush(1);
        dos::writeln(2, message);
        dos::flush(2);
    } else {
        dos::writeln(1, message);
    }
    dos::halt(1);
}

}  // namespace

InfoPassResult RunInfoPass(const Config& config, InfoPassState& state,
                           std::string_view DriverPath, std::string_view DriverSettings,
                           std::optional<std::int16_t> restore_mode) {
    state.GraphDriver = 0;  // detect: the installed driver's AutoDetect answers
    state.DriverMode = 0;
    state.OldEquipmentFlag = dos::equipment_byte();
    int driver = state.GraphDriver;
    int mode = state.GraphMode;
    graph::initgraph(driver, mode, DriverPath);
    // Whatever the driver did to the equipment byte is undone first.
    dos::equipment_byte() = state.OldEquipmentFlag;
    state.GraphDriver = static_cast<std::int16_t>(driver);
    state.GraphMode = static_cast<std::int16_t>(mode);
    if (restore_mode) state.DriverMode = *restore_mode;

    state.ErrorCode = static_cast<std::int16_t>(graph::graphresult());
    if (state.ErrorCode != graph::grOk) graphics_error(config, state.ErrorCode);

    if (config.send_empty_settings || !DriverSettings.empty()) graph::outtext(DriverSettings);

    int lo = 0, hi = 0;
    graph::getmoderange(-1, lo, hi);
    state.FirstMode = static_cast<std::int16_t>(lo);
    state.LastMode = static_cast<std::int16_t>(hi);

    InfoPassResult result;
    result.Title = graph::getmodename(0);
    result.TitleMode = IsTitleName(result.Title);
    if (result.TitleMode) ++state.FirstMode;
    return result;
}

}  // namespace driverinfo
