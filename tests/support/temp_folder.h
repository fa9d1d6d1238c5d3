// A private folder under /tmp for one test, removed with everything in it
// when the test is done (even where the test took its own rights away).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testsupport {

struct TempFolder {
    std::filesystem::path path;

    TempFolder() {
        char tmpl[] = "/tmp/kaleido-test-XXXXXX";
        if (const char* made = ::mkdtemp(tmpl)) path = made;
    }
    ~TempFolder() {
        if (path.empty()) return;
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path, ec))
            if (e.is_directory(ec))
                std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path.empty(); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    // Writes `bytes` to the file `name` in the folder.
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    // Files anywhere below the folder whose name ends in `suffix`.
    std::vector<std::filesystem::path> files(const std::string& suffix = "") const {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path, ec))
            if (e.is_regular_file() && e.path().string().ends_with(suffix)) out.push_back(e.path());
        return out;
    }
};

}  // namespace testsupport
