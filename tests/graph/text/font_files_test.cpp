// Installing stroked fonts from files: what cannot be read is "not found",
// what reads but holds no font is "invalid", however large the file is.
#include "text_fixture.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace text_test;

constexpr off_t k200MB = off_t{200} << 20;

off_t font_size() { return static_cast<off_t>(fonts::gothic().size()); }

// The gothic font under another internal name.
std::string font_bytes(const char* name) {
    std::string s(reinterpret_cast<const char*>(fonts::gothic().data()), fonts::gothic().size());
    s.replace(4, 4, name);
    return s;
}

// Makes `file` hold `bytes`, then stretches it to `size` with a hole, so a
// huge file takes no disk space.
bool put_sparse(const std::string& file, const std::string& bytes, off_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::ftruncate(fd, size) == 0;
    return ::close(fd) == 0 && ok;
}

class FontFilesTest : public TextTest {};

TEST_F(FontFilesTest, ResultSaysWhetherTheFileCouldBeReadOrHeldNoFont) {
    testsupport::TempFolder dir;
    ASSERT_TRUE(dir.ok());
    const struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;  // builds the file at this path
        int result;
    } cases[] = {
        {"missing", [](const std::string&) { return true; }, graph::grFontNotFound},
        {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }, graph::grFontNotFound},
        {"a FIFO with no writer", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         graph::grFontNotFound},
        {"empty", [](const std::string& p) { return put_sparse(p, "", 0); }, graph::grInvalidFont},
        {"5 KB of garbage", [](const std::string& p) { return put_sparse(p, std::string(5000, 'g'), 5000); },
         graph::grInvalidFont},
        {"200 MB of garbage", [](const std::string& p) { return put_sparse(p, "garbage", k200MB); },
         graph::grInvalidFont},
        {"a font followed by 200 MB", [](const std::string& p) { return put_sparse(p, font_bytes("HUGE"), k200MB); },
         graph::grInvalidFont},
        {"a font", [](const std::string& p) { return put_sparse(p, font_bytes("FILE"), font_size()); }, 11},
    };
    for (const Case& c : cases) {
        const std::string path = dir / c.what;
        ASSERT_TRUE(c.make(path)) << c.what;
        EXPECT_EQ(c.result, graph::installuserfont(path)) << c.what;
        EXPECT_EQ(c.result < 0 ? c.result : graph::grOk, graph::graphresult()) << c.what;
        if (c.result == graph::grFontNotFound) {
            EXPECT_NE(std::string::npos, graph::grapherrormsg(c.result).find(c.what)) << c.what;
        }
    }
}

}  // namespace
