// A private temporary folder for one test: made fresh (mode 0700) under the system's temporary
// folder, removed with everything in it when the object goes. Tests write only inside one, so
// parallel runs never share a file; a folder that cannot be made throws rather than leaving an
// empty path that would send a test's files to the working folder.
#pragma once
#include <filesystem>
#include <string_view>

namespace hwtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace hwtest
