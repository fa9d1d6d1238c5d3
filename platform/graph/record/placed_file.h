// A file that takes its final name only once it is whole: written under no
// name at all (or, where the file system cannot do that, a hidden temporary
// one) in the folder of that name, and renamed into place at the end. A run
// that ends before leaves the final name as it was.
#pragma once

#include <cstddef>
#include <string>

namespace graph::detail {

class PlacedFile {
public:
    PlacedFile() = default;
    ~PlacedFile() { discard(); }
    PlacedFile(const PlacedFile&) = delete;
    PlacedFile& operator=(const PlacedFile&) = delete;

    // Makes the file for `path` in its folder. An existing `path` must be a
    // plain file (it is replaced only by place()). False with the reason.
    bool open(const std::string& path, std::string& why);
    // All `n` bytes, or false with the reason.
    bool write(const void* data, std::size_t n, std::string& why);
    // Flushes to disk and renames the file to its final name. False with the
    // reason, and nothing left behind then.
    bool place(std::string& why);
    // Drops what was written; the final name is untouched.
    void discard();
    bool is_open() const { return fd_ >= 0; }

private:
    bool name_anonymous(std::string& why);

    int fd_ = -1;
    std::string path_;
    std::string folder_;
    std::string temp_;       // the temporary name; empty while the file has none
};

}  // namespace graph::detail
