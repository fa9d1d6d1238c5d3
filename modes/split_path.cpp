// Taking a driver argument apart the way the path-splitting routine of the
// original run time did, with "/" as the directory separator.
#include "rostrum.h"

#include <cstring>

void CopyText(char* store, std::size_t size, const char* text) {
    if (size == 0) return;
    std::size_t n = std::strlen(text);
    if (n >= size) n = size - 1;
    std::memcpy(store, text, n);
    store[n] = '\0';
}

namespace {

// Copies [from, to) into a store, cut to fit.
void CopyRange(char* store, std::size_t size, const char* from, const char* to) {
    std::size_t n = static_cast<std::size_t>(to - from);
    if (n >= size) n = size - 1;
    std::memcpy(store, from, n);
    store[n] = '\0';
}

}  // namespace

SplitPath SplitDriverPath(const char* argument) {
    SplitPath parts{};
    while (*argument == ' ') ++argument;
    char path[kStoreSize];
    CopyText(path, sizeof path, argument);

    const char* end = path + std::strlen(path);
    const char* slash = std::strrchr(path, '/');
    const char* file = slash ? slash + 1 : path;
    const char* dot = std::strrchr(file, '.');
    if (!dot) dot = end;

    CopyRange(parts.dir, sizeof parts.dir, path, file);
    CopyRange(parts.name, sizeof parts.name, file, dot);
    CopyRange(parts.ext, sizeof parts.ext, dot, end);
    return parts;
}
