// ROSTRUM's program-wide state, zero and empty at program start.
#include "rostrum.h"

char DriverName[kStoreSize];
char DriverPath[kStoreSize];
char DriverSettings[kStoreSize];
std::int16_t GraphDriver = 0;
std::int16_t GraphMode = 0;
std::int16_t ErrorCode = 0;
std::int16_t DriverCode = 0;
std::int16_t DriverMode = 0;
std::uint8_t OldEquipmentFlag = 0;
