// A file replaced whole or not at all: written under a temporary name in
// its own folder, then renamed over the name, so a reader finds the old
// file or the new one, never half of one.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace graph::detail {

// Hands `write` the temporary file; it returns an empty text when it wrote
// everything, else what went wrong. Returns an empty text when the file is
// in place, else what went wrong (the temporary file is gone again).
std::string replace_whole_file(const std::string& path, const std::function<std::string(std::FILE*)>& write);

}  // namespace graph::detail
