/*
 * A single text carries the outcome: while it stays empty the next step runs, and the first
 * failure blocks the rename.
 */
#include "whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace graph::detail {

std::string replace_whole_file(const std::string& path, const std::function<std::string(std::FILE*)>& write) {
    // rename cannot cross file systems, hence a name beside the target.
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return std::strerror(errno);
    ::fchmod(fd, 0644);  // as any new file would be; mkstemp's 0600 is for its own safety
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        // Saved first, since close and unlink may overwrite errno.
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    }
    std::string why = write(out);
    // Closing flushes buffered bytes, so a full disk may show only here.
    if (std::fclose(out) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty() && std::rename(tmp.c_str(), path.c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) ::unlink(tmp.c_str());
    return why;
}

}  // namespace graph::detail
