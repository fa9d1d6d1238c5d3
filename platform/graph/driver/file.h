// Driver files: finding one by its DOS-style name and loading it.
#pragma once

#include "../graph.h"
#include "../driver_desc.h"

#include <string>
#include <string_view>

namespace graph::detail {

// Largest driver file we read; anything bigger is -5 (not enough memory).
constexpr std::size_t kMaxDriverFile = 16u << 20;

// The file path + name + ".BGI" as dos::find_file finds it (the exact name
// first, then the first case-blind match in byte order), so that the file
// the programs read the header text of is the file loaded here. Empty when
// there is none. Part of the library (lookup.cpp), not of the file reader.
std::string find_driver_file(std::string_view path, std::string_view name);

// The name find_driver_file looks for (path + name + ".BGI", with a '/'
// between a non-empty path and the name when the path lacks one).
std::string driver_file_name(std::string_view path, std::string_view name);

// Splits the bytes of a driver file into header text and description and
// checks both. Returns 0 or -4.
int parse_driver_file(std::string_view bytes, DriverDesc& out, std::string* why = nullptr);

// Reads and checks a driver file. Returns 0, -3 (cannot be read), -4 or -5.
int load_driver_file(const std::string& file, DriverDesc& out, std::string* why = nullptr);

}  // namespace graph::detail
