/*
 * Checks against a real file system that output is put in place whole or not at all. Tests work in
 * a temporary folder of their own: they set up what is already there, write through write_text or
 * OutputFile, then look at content, file type, permission bits and often the folder's full
 * listing, which would show a leftover working file. An empty string from a write means success,
 * other text is the reason for failure. The umask, the current folder and the file size limit
 * belong to the whole process, so tests restore them or change them only in a child.
 */
#include "output/output_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using graph::detail::OutputFile;
using graph::detail::same_output;
using graph::detail::write_whole_file;
using testsupport::TempFolder;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file, so the tests
// compare with text that is not empty.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string write_text(const std::string& path, const std::string& text) {
    return write_whole_file(path, [&](std::FILE* out) {
        // The flush belongs to the check: a short text can sit in the stream's buffer, and a write
        // error would otherwise show only after this callback had reported success.
        if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) return std::string();
        return std::string(std::strerror(errno));
    });
}

mode_t mode_of(const std::string& path) {
    // Starts zeroed, so a path that lstat cannot find gives mode 0, which is no file type. A link
    // is described itself, not its target.
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
}

// Sets the umask for one test and puts the old one back.
struct Umask {
    mode_t before;
    // umask can only be read by setting it; the call returns the mask it replaces, which the
    // destructor puts back.
    explicit Umask(mode_t m) : before(::umask(m)) {}
    ~Umask() { ::umask(before); }
};

bool make_socket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path needs room for its terminating zero too, so a length equal to the array is already
    // too long.
    if (fd < 0 || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // It is bind that creates the socket's entry in the folder, and the entry stays after the
    // descriptor is closed.
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets the tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Plain files are replaced whole and keep their bits; new ones get what the
// umask leaves of 0666.
TEST(OutputFile, PlainFilesKeepTheirBitsAndNewFilesFollowTheUmask) {
    TempFolder dir;
    Umask mask(027);
    dir.put("private.png", "old");
    ::chmod((dir / "private.png").c_str(), 0600);
    dir.put("shared.png", "old");
    ::chmod((dir / "shared.png").c_str(), 0664);
    // The new file gets 0666 without the bits of 027, which is 0640. The old files' modes differ
    // from that on both sides: 0600 is narrower, and 0664 has bits the umask would remove, so
    // neither could come out right by following the umask.
    const std::pair<std::string, mode_t> cases[] = {
        {"new.png", 0640},
        {"private.png", 0600},
        {"shared.png", 0664},
    };
    for (const auto& [name, mode] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ("", write_text(dir / name, "new"));
        EXPECT_EQ("new", read_bytes(dir / name));
        EXPECT_TRUE(S_ISREG(mode_of(dir / name)));
        // The mask 07777 drops the file type and keeps the permission bits with setuid, setgid and
        // sticky.
        EXPECT_EQ(mode, mode_of(dir / name) & 07777);
    }
    EXPECT_EQ((std::vector<std::string>{"new.png", "private.png", "shared.png"}), names_in(dir.path));
}

// What is not a plain file is refused and left exactly as it was; nothing
// else appears in the folder.
TEST(OutputFile, WhatIsNotAPlainFileIsRefusedAndStays) {
    TempFolder dir;
    ASSERT_EQ(0, ::mkfifo((dir / "fifo").c_str(), 0600));
    ASSERT_TRUE(make_socket(dir / "sock"));
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "gone.png", dir / "dangling");
    fs::create_symlink(dir / "fifo", dir / "to-fifo");
    // A link is judged by what it leads to, so to-fifo gives the FIFO's reason, while dangling has
    // no target to judge. A name ending in a slash is refused as a name, before the folder's own
    // reason would apply.
    const std::pair<std::string, std::string> cases[] = {
        {"fifo", "a FIFO, not a file"},
        {"sock", "a socket, not a file"},
        {"folder", "a folder, not a file"},
        {"dangling", "a link to nothing"},
        {"to-fifo", "a FIFO, not a file"},
        {"folder/", "not a file name"},
    };
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(why, write_text(dir / name, "new"));
    }
    EXPECT_TRUE(S_ISFIFO(mode_of(dir / "fifo")));
    EXPECT_TRUE(S_ISSOCK(mode_of(dir / "sock")));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_TRUE(S_ISLNK(mode_of(dir / "dangling")));
    // gone.png must be absent here: writing through the dangling link may not create its target.
    EXPECT_EQ((std::vector<std::string>{"dangling", "fifo", "folder", "sock", "to-fifo"}), names_in(dir.path));
}

// A device node of our own (as root): never replaced, as /dev/null would be.
TEST(OutputFile, ADeviceNodeIsNeverReplaced) {
    TempFolder dir;
    const std::string node = dir / "null";
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "mknod refused here (" << std::strerror(errno) << "): needs privilege";
    EXPECT_EQ("a device, not a file", write_text(node, "new"));
    struct stat st {};
    ASSERT_EQ(0, ::lstat(node.c_str(), &st));
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // Being a character device is not enough; the same device number shows that the node still
    // stands for the same device.
    EXPECT_EQ(makedev(1, 3), st.st_rdev);
    EXPECT_EQ((std::vector<std::string>{"null"}), names_in(dir.path));
}

// A link is followed: the file it names gets the new content and the link
// stays a link.
TEST(OutputFile, ALinkIsFollowedToItsFile) {
    TempFolder dir;
    fs::create_directory(dir / "real");
    dir.put("real/frame.png", "old");
    ::chmod((dir / "real/frame.png").c_str(), 0600);
    // A relative target is resolved from the folder that holds the link, not from the current
    // folder.
    fs::create_symlink("real/frame.png", dir / "frame.png");
    EXPECT_EQ("", write_text(dir / "frame.png", "new"));
    EXPECT_TRUE(S_ISLNK(mode_of(dir / "frame.png")));
    EXPECT_EQ("new", read_bytes(dir / "real/frame.png"));
    EXPECT_EQ(0600u, mode_of(dir / "real/frame.png") & 07777);
    EXPECT_EQ((std::vector<std::string>{"frame.png"}), names_in(dir.path / "real"));
}

// A full disk, as a file size limit in a child: the old file stays whole and
// nothing is left beside it.
TEST(OutputFile, AFullDiskLeavesTheOldFile) {
    TempFolder dir;
    const std::string path = dir / "frame.png";
    dir.put("frame.png", "old");
    // The size limit holds for a whole process and an unprivileged one cannot raise its hard limit
    // again, so only a child is limited.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error that write_text can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // 1 MiB is far above the 4096 bytes allowed, so the write fails partway, with part of the
        // content already written.
        const std::string why = write_text(path, std::string(1 << 20, 'x'));
        ::_exit(why == "File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    // A child ended by a signal fails here as well, not only one that saw the wrong message.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ("old", read_bytes(path));
    EXPECT_EQ((std::vector<std::string>{"frame.png"}), names_in(dir.path));
}

// A new name never replaces a taken one: the file stays open for the next.
TEST(OutputFile, PlacingAsNewTakesTheFirstFreeName) {
    TempFolder dir;
    dir.put("sheet-001.png", "theirs");
    OutputFile file;
    std::string why;
    ASSERT_TRUE(file.open(dir / "sheet-001.png", why)) << why;
    ASSERT_TRUE(file.write("mine", 4, why)) << why;
    // The result is an errno value, 0 for success. After EEXIST the same open file, with its
    // content, can be tried under the next name without writing it again.
    EXPECT_EQ(EEXIST, file.place_as_new(dir / "sheet-001.png"));
    EXPECT_EQ(0, file.place_as_new(dir / "sheet-002.png"));
    EXPECT_EQ("theirs", read_bytes(dir / "sheet-001.png"));
    EXPECT_EQ("mine", read_bytes(dir / "sheet-002.png"));
    EXPECT_EQ((std::vector<std::string>{"sheet-001.png", "sheet-002.png"}), names_in(dir.path));
}

TEST(OutputFile, SameOutputSeesOneFileUnderItsNames) {
    TempFolder dir;
    dir.put("a.txt", "x");
    fs::create_symlink("a.txt", dir / "link.txt");
    fs::create_directory(dir / "sub");
    const std::string cwd = fs::current_path();
    // The relative names in the cases are resolved from the current folder, so it has to be the
    // one holding a.txt and sub.
    fs::current_path(dir.path);
    // Names are compared by where they lead, through links and dots, even when no file is there
    // yet. Two empty names are equal as text but name no output, so they do not match.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"a.txt", dir / "a.txt", true},
        {"a.txt", "link.txt", true},
        {"sub/../b.png", "b.png", true},       // neither there yet
        {"./c.gif", dir / "c.gif", true},
        {"a.txt", "b.png", false},
        {"", "", false},
    };
    for (const auto& [a, b, same] : cases) {
        SCOPED_TRACE(a + " | " + b);
        EXPECT_EQ(same, same_output(a, b));
    }
    // The current folder is shared by the whole process; later tests must not start inside this
    // one's temporary folder.
    fs::current_path(cwd);
}
