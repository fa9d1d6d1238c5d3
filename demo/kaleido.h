// KALEIDO's program-wide state and the procedures every page shares: the
// random generator, the page frame and pacing, and the palette operations.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// --- program-wide state (all zero, empty or false at program start) ---
extern std::string DriverPath;      // directory part of the driver path, up to 255 characters
extern std::string DriverName;      // file name without directory and extension, at most 8
extern std::string DriverSettings;  // the settings text, empty when none
extern std::int16_t DriverMode;     // the requested mode, -1 when none; what AutoDetect returns
extern std::int16_t WriteModeBase;  // option code * 8
extern std::int16_t DriverCode;     // result of installuserdriver
extern std::int16_t ErrorCode;      // last graphics result
extern bool PrinterMode;            // the driver is a printer driver
extern std::int16_t MaxColor, MaxX, MaxY;
extern std::int16_t LastPage;       // number of distinct display pages minus 1

using ColorTableType = std::array<std::array<std::uint8_t, 3>, 256>;  // R, G, B, 0..63 each
extern ColorTableType ColorTable;

// --- the random generator ---
extern std::uint32_t RandSeed;
// 0 .. n - 1 (0 for n = 0); advances the state first.
std::uint16_t Random(std::uint16_t n);
// Seeds the state from the clock.
void Randomize();

// --- start-up ---
void Initialize(int argc, char** argv);
std::int16_t AutoDetect();

// --- the page frame ---
std::string IntToText(std::int32_t n);
std::int16_t RandomColor();
void SelectMaxColor();
void FullScreenViewPort();
void DrawViewFrame();
void OpenDemoWindow(std::string_view title);
void ShowStatusLine(std::string_view text);
void WaitForNextPage();
// One pass mark of a key-stopped loop in the printer log.
void PassMark();

// --- palette operations ---
void ApplyColorTable(const ColorTableType& table);
void SetDacBlock(const ColorTableType& table);
void GetDacBlock(ColorTableType& table);
void BuildRainbowTable(ColorTableType& table);

// --- the sequence ---
void RunDemonstration();
