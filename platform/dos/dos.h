// What DOS, the BIOS and the compiler's run time gave the programs: checked
// text channels, files with run-time error numbers, the clock, the exit
// procedure chain, the equipment byte and the video BIOS colour services.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// Run-time error numbers.
enum : int {
    rtFileNotFound = 2, rtPathNotFound = 3, rtAccessDenied = 5,
    rtDiskRead = 100, rtDiskWrite = 101, rtFileNotOpen = 103, rtHeapOverflow = 203,
};

// --- text channels on handles 1 (standard output) and 2 (standard error) ---
// Buffered; a failed write ends the program with run-time error 101.
void write(int handle, std::string_view text);
void writeln(int handle, std::string_view text = {});
void flush(int handle);

// --- ending the program ---
using ExitProc = void (*)();
// The head of the exit procedure chain. A procedure installs itself by saving
// the old value and setting its own; when it runs it may put the saved one back.
ExitProc exit_proc();
void set_exit_proc(ExitProc proc);
// Ends the program: runs the exit procedures, flushes both channels, exits.
[[noreturn]] void halt(int code);
// Ends the program with a run-time error number as exit code.
[[noreturn]] void runtime_error(int code);
// The exit code of the run so far (the argument of halt, inside exit procedures).
int exit_code();
// Platform clean-up (the terminal's modes) run at every end of the program,
// after the exit procedures and before the channels are flushed; also when
// main returns. At most a few hooks; each runs once.
void add_end_hook(void (*hook)());

// --- files: raw bytes, read only ---
bool file_exists(const std::string& path);  // a plain file
// The plain file that DOS, whose names are case-blind, opens for `path`:
// the path itself when it names one, else the first name in byte order in
// the same folder that matches the last part of the path ignoring ASCII
// case. Only the last part is matched that way; empty when there is none.
// The one lookup of driver files, for the programs and the library alike.
std::string find_file(const std::string& path);

// The two names are the same but for the case of ASCII letters, as DOS
// compares names (and settings keys and values compare too).
bool same_ignoring_case(std::string_view a, std::string_view b);
struct File {
    int fd = -1;
    // Bytes read ahead, so that reading a long file byte by byte stays cheap.
    std::uint8_t ahead[512];
    int ahead_len = 0, ahead_pos = 0;
};
// Each returns 0 or a run-time error number.
int open_read(const std::string& path, File& file);
int seek(File& file, long position);
int read_byte(File& file, std::uint8_t& byte);  // 100 at the end of the file
// Reads up to `size` bytes (what was read ahead first); `got` is 0 only at
// the end of the file, which is no error here.
int read_block(File& file, std::uint8_t* buffer, std::size_t size, std::size_t& got);
int close(File& file);

// Standard output is the console (a terminal).
bool console_out();

// --- clock ---
struct TimeOfDay { int hours, minutes, seconds, hundredths; };
TimeOfDay get_time();

// --- BIOS data area ---
// The equipment byte (segment 0x40, offset 0x10).
std::uint8_t& equipment_byte();

// --- video BIOS colour services (act on the graphics library's registers) ---
// The registers themselves belong to the graphics library, which installs
// them here when it starts, so that these services need nothing above them.
// Until then the services change nothing and read zeros.
struct ColourRegisterHooks {
    void (*set_dac_block)(int first, int count, const std::uint8_t* rgb) = nullptr;
    void (*get_dac_block)(int first, int count, std::uint8_t* rgb) = nullptr;
    void (*set_all_palette_registers)(const std::uint8_t* regs17) = nullptr;
};
void set_colour_register_hooks(const ColourRegisterHooks& hooks);
// Sets `count` DAC registers from `first`, three bytes (0..63) each.
void set_dac_block(int first, int count, const std::uint8_t* rgb);
// Reads `count` DAC registers from `first` into rgb.
void get_dac_block(int first, int count, std::uint8_t* rgb);
// Sets the 16 palette registers and the border register (17 bytes).
void set_all_palette_registers(const std::uint8_t* regs17);

}  // namespace dos
