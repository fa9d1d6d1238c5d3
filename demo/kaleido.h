// KALEIDO's program-wide state and the procedures every page shares: the
// random generator, the page frame and pacing, and the palette operations.
#pragma once

#include <array>
#include <cstddef>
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
extern std::string DriverHeaderText;  // the driver file's header text
// Arguments and results of the info pass.
extern std::int16_t GraphDriver, GraphMode;
extern std::uint8_t OldEquipmentFlag;
extern std::int16_t FirstMode, LastMode;
extern bool PrinterMode;            // the driver is a printer driver
extern std::int16_t MaxColor, MaxX, MaxY;
extern std::int16_t LastPage;       // number of distinct display pages minus 1

using ColorTableType = std::array<std::array<std::uint8_t, 3>, 256>;  // R, G, B, 0..63 each
extern ColorTableType ColorTable;

// Texts are length-prefixed strings: longer ones keep their first 255 characters.
constexpr std::size_t MaxTextLength = 255;
std::string ShortText(std::string_view text);

// --- the random generator ---
extern std::uint32_t RandSeed;
// 0 .. n - 1 (0 for n = 0); advances the state first.
std::uint16_t Random(std::uint16_t n);
// Seeds the state from the clock.
void Randomize();

// --- start-up ---
void Initialize(int argc, char** argv);
std::int16_t AutoDetect();
void PrintCopyRight();
[[noreturn]] void PrintUsage();
// Number conversion of the mode and option arguments: an optional sign, then
// decimal digits or "$" and hexadecimal digits, consuming the whole text.
// Values beyond the 32-bit range saturate. False when the text is no number.
bool TextToInt(std::string_view text, std::int32_t& value);
// Reads the arguments after the program name into the state; any violation
// of the grammar: PrintUsage.
void ReadCommandLine(int argc, char** argv);
// Splits a path into its directory (up to and including the last "/", at
// most 67 characters) and its name (up to the first ".", at most 8).
void SplitDriverPath(std::string_view path, std::string& dir, std::string& name);
// Prompts for the driver's path until DriverPath + DriverName + ".BGI" is
// found (driverinfo::FindDriverFile); returns the file found.
std::string SearchDriver();
// The mode list path, the mode check and the go-ahead prompt, the final
// start and the program-wide state after it.
void SelectMode();
void StartGraphics();
void GraphExitProc();
// MaxColor, MaxX, MaxY, LastPage, ColorTable and the palette, write mode and
// pages as the pages expect them after the final start.
void PrepareDemonstrationState();
// Number of distinct display pages, 1..256, probed on pixel (0, 0).
std::int16_t CountPages();
// ColorTable from MaxColor.
void BuildColorTable();
// Loads ColorTable into the palette, or reads it from the hardware where the
// mode set-up already left the colours there.
void LoadPalette();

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
// getaspectratio as 16-bit factors for the pages that scale radii by them;
// a zero factor (which would divide by zero or keep a radius search from
// ever ending) gives square pixels, 1 / 1.
void GetAspectFactors(std::uint16_t& Xasp, std::uint16_t& Yasp);

// --- palette operations ---
void ApplyColorTable(const ColorTableType& table);
void SetDacBlock(const ColorTableType& table);
void GetDacBlock(ColorTableType& table);
void BuildRainbowTable(ColorTableType& table);

// --- the status report's font name table, shared with the character set pages ---
std::string FontName(int font);

// --- the sequence ---
void RunDemonstration();
void GoodbyeScreen();
