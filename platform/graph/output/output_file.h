// The one rule for every file the library writes on its own (printed
// sheets, sheets.pdf, png=, writeimagefile, record=):
//
// - A plain file is replaced whole or not at all: the new content is
//   written under no name (or a hidden temporary one) in the target's own
//   folder and renamed over the name once it is complete. It keeps its
//   permission bits (and, where the process may, its owner).
// - A new file gets 0666 less the umask, as any program's new file does.
// - An existing device, FIFO, socket or folder is never replaced: the
//   output is refused. A rename would put a plain file in its place (a
//   privileged run would replace /dev/null itself).
// - A symbolic link is followed: the file it names is the target and the
//   link stays a link; a link that names nothing is refused.
//
// The trace is written line by line into what it names instead (a stream
// can take it), so it shares only the checks below.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace graph::detail {

// What stands at a name an output is about to use.
enum class OutputTarget { Absent, PlainFile, Stream, Folder, DanglingLink, Unreadable };

// Looks at `path`, following symbolic links; `why` says what the name is
// when it is not something an output may replace.
OutputTarget look_at_output(const std::string& path, std::string& why);

// The permission bits a new file gets: 0666 less the umask.
unsigned new_file_mode();

// True when `a` and `b` name the same file: the same file on disk, or,
// where neither exists yet, the same path once made absolute and plain.
bool same_output(const std::string& a, const std::string& b);

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile() { discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts the file for `path` in its folder, under the rule above. False
    // with the reason, and nothing made.
    bool open(const std::string& path, std::string& why);
    // All `n` bytes, or false with the reason.
    bool write(const void* data, std::size_t n, std::string& why);
    // Flushes to disk and renames the file over its name. False with the
    // reason, and nothing left behind then.
    bool place(std::string& why);
    // As place(), under `name` in the same folder, which must not exist yet:
    // 0 when placed, EEXIST when the name is taken (the file stays open for
    // another try), another error number when it failed (nothing is left).
    int place_as_new(const std::string& name);
    // Writes through a stdio stream over the file: `write` returns an empty
    // text when it wrote everything, else what went wrong; so does this,
    // once the stream is flushed and closed (the file stays open to place).
    std::string write_stream(const std::function<std::string(std::FILE*)>& write);
    // Drops what was written; the final name is untouched.
    void discard();
    bool is_open() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }

private:
    bool name_anonymous(std::string& why);
    bool flush_to_disk(std::string& why);

    int fd_ = -1;
    std::string path_;    // the file to replace, links followed
    std::string folder_;
    std::string temp_;    // the temporary name; empty while the file has none
};

// Writes a whole file through a stdio stream: `write` returns an empty text
// when it wrote everything, else what went wrong. Returns an empty text when
// the file is in place, else what went wrong (and the name is as it was).
std::string write_whole_file(const std::string& path, const std::function<std::string(std::FILE*)>& write);

}  // namespace graph::detail
