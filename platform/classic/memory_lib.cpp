// alloc.h and mem.h: the classic heap and memory block functions over the
// C library's.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "../../include/alloc.h"
#include "../../include/mem.h"

namespace {

// Every size a program can ask for is one malloc can be asked for.
static_assert(sizeof(unsigned long) <= sizeof(std::size_t));

// All a program of the classic machine could ever find free.
constexpr unsigned long kCoreCap = 640UL * 1024;

unsigned long free_memory() {
    const long pages = ::sysconf(_SC_AVPHYS_PAGES), page_size = ::sysconf(_SC_PAGESIZE);
    if (pages < 0 || page_size <= 0) return kCoreCap;  // unknown: plenty, as far as such a program can tell
    const auto bytes = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(page_size);
    return bytes < kCoreCap ? static_cast<unsigned long>(bytes) : kCoreCap;
}

}  // namespace

extern "C" {

void* farmalloc(unsigned long size) {
    return std::malloc(static_cast<std::size_t>(size));
}

void* farcalloc(unsigned long count, unsigned long size) {
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return std::calloc(static_cast<std::size_t>(count), static_cast<std::size_t>(size));
}

void* farrealloc(void* block, unsigned long size) {
    return std::realloc(block, static_cast<std::size_t>(size));
}

void farfree(void* block) { std::free(block); }

unsigned long coreleft(void) { return free_memory(); }

unsigned long farcoreleft(void) { return free_memory(); }

void movmem(const void* src, void* dest, unsigned n) {
    if (n != 0 && src && dest) std::memmove(dest, src, n);
}

void setmem(void* dest, unsigned n, char c) {
    if (n != 0 && dest) std::memset(dest, static_cast<unsigned char>(c), n);
}

}  // extern "C"
