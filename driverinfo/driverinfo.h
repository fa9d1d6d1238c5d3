// The driver information module of both programs: the driver file's header
// text, the signature test, the info pass (a first initgraph in mode 0 after
// which our drivers name their modes), the title mode, the printer flag, the
// mode list and the console-output test.
//
// Each program keeps its own program-wide state and hands the module what a
// step needs by reference; where the two programs behave differently the
// step reads it from a Config (kKaleido, kRostrum).
//
// Order of use in both programs:
//   FindDriverFile, ReadHeaderText, then the text on standard output as one line;
//   HasSignature false: kNoInfo on standard output, end with 0;
//   RunInfoPass; PrintModeList (or KALEIDO's mode check).
#pragma once

#include "dos.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace driverinfo {

// Our drivers carry this in their header text.
inline constexpr std::string_view kSignature = "[BGI-INFO]";
// A mode 0 named with this prefix is the title mode, which describes the device.
inline constexpr std::string_view kTitlePrefix = "BGI ";
// A printer driver's title has this right after the prefix.
inline constexpr std::string_view kPrinterWord = "Printer";
inline constexpr std::string_view kNoInfo = "No BGI info available.";
inline constexpr std::string_view kGraphicsError = "Graphics error: ";

// Where the two programs part.
struct Config {
    std::size_t header_capacity;  // characters of the header text kept
    bool zero_ends_text;          // a zero byte ends the header text
    bool read_to_marker;          // read (and drop) past the capacity up to 0x1A;
                                  // otherwise no more than the capacity is read
    bool end_of_file_is_error;    // a file ending before 0x1A is run-time error 100;
                                  // otherwise the text stops at the end of the file
    bool errors_to_stderr;        // "Graphics error" on standard error after a flush,
                                  // otherwise on standard output
    bool send_empty_settings;     // outtext the settings text even when it is empty
};
inline constexpr Config kKaleido{255, false, true, true, true, false};
inline constexpr Config kRostrum{128, true, false, false, false, true};

// The file both programs read for the driver file name DriverPath +
// DriverName + ".BGI", and the file the library loads for them: the exact
// name, else the first case-blind match in byte order in that folder (see
// dos::find_file). Empty when there is none.
std::string FindDriverFile(const std::string& file_name);

// Reads the header text (byte 4 up to the first 0x1A, which is not kept)
// from an open file, and closes it. Returns 0 or a run-time error number;
// with end_of_file_is_error the end of the file before 0x1A is 100. The file
// is closed either way.
int ReadHeaderText(const Config& config, dos::File& file, std::string& DriverHeaderText);
// The same for a file name: opens it first (its open error is returned).
int ReadHeaderText(const Config& config, const std::string& file_name,
                   std::string& DriverHeaderText);

// The signature occurs in the header text (exact, case-sensitive).
bool HasSignature(std::string_view DriverHeaderText);

// A mode name that makes mode 0 the title mode.
bool IsTitleName(std::string_view name);
// Characters 5 to 11 of the title are the printer word.
bool IsPrinterTitle(std::string_view title);

// The program's variables the info pass reads and sets.
struct InfoPassState {
    std::int16_t& DriverMode;      // what the program's AutoDetect returns
    std::int16_t& GraphDriver;
    std::int16_t& GraphMode;
    std::int16_t& ErrorCode;
    std::uint8_t& OldEquipmentFlag;
    std::int16_t& FirstMode;
    std::int16_t& LastMode;
};

struct InfoPassResult {
    std::string Title;       // the name of mode 0
    bool TitleMode = false;  // mode 0 is the title mode (FirstMode was raised)
};

// Starts the installed driver in mode 0 from DriverPath, with the BIOS
// equipment byte saved around initgraph, then sends DriverSettings and reads
// the mode range and the title. DriverMode is 0 during initgraph; with
// `restore_mode` set it gets that value back as soon as initgraph returns
// (KALEIDO's mode check). A graphics error prints "Graphics error: " and the
// library's message on the configured channel and ends the program with 1.
InfoPassResult RunInfoPass(const Config& config, InfoPassState& state,
                           std::string_view DriverPath, std::string_view DriverSettings,
                           std::optional<std::int16_t> restore_mode = std::nullopt);

// The mode number as the list shows it: right-aligned in 3 characters,
// wider when it needs more.
std::string ModeNumberField(int mode);

// Writes the mode list on standard output: with a title mode the title and
// ":" and a line of dashes one longer than the title's bytes, then one line
// per mode FirstMode..LastMode; texts as ShownText gives them. Closes
// graphics unless standard output is the console.
void PrintModeList(std::string_view title, bool title_mode, int FirstMode, int LastMode);

// Standard output is the console (a terminal).
bool ConsoleOut();

// The control bytes 0x00-0x1F other than CR, LF and TAB, and 0x7F, in caret
// notation ("^[" for ESC, "^?" for DEL); every other byte as it is.
std::string CaretNotation(std::string_view text);
// A driver's text (header text, title, mode name) as it goes to standard
// output: in caret notation when that is the console, else the exact bytes.
std::string ShownText(std::string_view text);

}  // namespace driverinfo
