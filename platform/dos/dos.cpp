// Placeholder bodies; the DOS services replace them.
#include "dos.h"

#include <cstdlib>
#include <cstdio>

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace dos {
namespace { ExitProc g_exit = nullptr; std::uint8_t g_equipment = 0; int g_code = 0; }
// Every handle but 2 goes to standard output. The size is passed along, so the text needs no
// closing zero.
void write(int handle, std::string_view text) { std::fwrite(text.data(), 1, text.size(), handle == 2 ? stderr : stdout); }
void writeln(int handle, std::string_view text) { write(handle, text); write(handle, "\n"); }
void flush(int handle) { std::fflush(handle == 2 ? stderr : stdout); }
ExitProc exit_proc() { return g_exit; }
void set_exit_proc(ExitProc proc) { g_exit = proc; }
// The code is stored first so that exit procedures can read it. Clearing the head before each call
// ends the loop unless the procedure puts its predecessor back. _Exit flushes no stdio buffers,
// hence the fflush before it.
void halt(int code) { g_code = code; while (g_exit) { ExitProc p = g_exit; g_exit = nullptr; p(); } std::fflush(nullptr); std::_Exit(code); }
void runtime_error(int code) { halt(code); }
int exit_code() { return g_code; }
bool file_exists(const std::string& path) { return false; }
int open_read(const std::string& path, File& file) { return rtFileNotFound; }
int seek(File& file, long position) { return 0; }
// Leaves `byte` untouched, so the result must be tested before using it.
int read_byte(File& file, std::uint8_t& byte) { return rtDiskRead; }
int close(File& file) { return 0; }
bool console_out() { return false; }
TimeOfDay get_time() { return {0, 0, 0, 0}; }
// Returned by reference: callers change the stored byte by assigning to the result.
std::uint8_t& equipment_byte() { return g_equipment; }
void set_dac_block(int first, int count, const std::uint8_t* rgb) {}
void get_dac_block(int first, int count, std::uint8_t* rgb) {}
void set_all_palette_registers(const std::uint8_t* regs17) {}
}  // namespace dos
