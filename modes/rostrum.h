// ROSTRUM: prints a driver's header text and, for our drivers, the numbered
// list of its modes. Its texts are zero-terminated strings in fixed stores,
// every copy into them cut to the store's size.
#pragma once

#include <cstddef>
#include <cstdint>

// --- program-wide state ---
constexpr std::size_t kStoreSize = 81;  // 80 characters and the zero
extern char DriverName[kStoreSize];     // name part of argument 1, at most 8 characters
extern char DriverPath[kStoreSize];     // drive and directory part of argument 1
extern char DriverSettings[kStoreSize]; // argument 2 without its parentheses
extern std::int16_t GraphDriver;
extern std::int16_t GraphMode;
extern std::int16_t ErrorCode;
extern std::int16_t DriverCode;         // stored, never tested
extern std::int16_t DriverMode;         // what AutoDetect returns
extern std::uint8_t OldEquipmentFlag;

// The parts of a driver argument, each cut to its store.
struct SplitPath {
    char drive[3];  // always empty here: Linux paths have no drive
    char dir[66];   // up to and including the last "/"
    char name[9];
    char ext[5];    // from the last "." of the file name on
};
// Leading blanks are skipped and the path is cut to 80 characters first.
SplitPath SplitDriverPath(const char* argument);

// Copies text into a store of `size` bytes, cut to fit, always terminated.
void CopyText(char* store, std::size_t size, const char* text);

void PrintCopyRight();
[[noreturn]] void PrintUsage();
std::int16_t AutoDetect();
void Initialize(int argc, char** argv);
