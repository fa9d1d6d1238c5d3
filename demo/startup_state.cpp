// The program-wide state that start-up fills and every page reads. It starts
// zero, empty or false, as the program's data segment did.
#include "kaleido.h"

std::string DriverPath;
std::string DriverName;
std::string DriverSettings;
std::int16_t DriverMode = 0;
std::int16_t WriteModeBase = 0;
std::int16_t DriverCode = 0;
std::int16_t ErrorCode = 0;
std::string DriverHeaderText;
std::int16_t GraphDriver = 0, GraphMode = 0;
std::uint8_t OldEquipmentFlag = 0;
std::int16_t FirstMode = 0, LastMode = 0;
bool PrinterMode = false;
std::int16_t MaxColor = 0, MaxX = 0, MaxY = 0;
std::int16_t LastPage = 0;
ColorTableType ColorTable{};

std::string ShortText(std::string_view text) {
    return std::string(text.substr(0, MaxTextLength));
}
