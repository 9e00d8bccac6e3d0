// One game per data folder: an advisory lock (flock) on "hearthwick.lock" in the folder, held
// for as long as the FolderLock lives. The kernel lets go of it when the process ends in any way
// (a crash or SIGKILL included), so a stale lock file never keeps the next start out. The file
// holds the owner's process id, which a refused start names.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* fileName = "hearthwick.lock";

    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of dir without waiting. False with a reason when another process holds it
    // ("another Hearthwick (process 1234) is using the data folder ...") or the lock file cannot
    // be made.
    bool Acquire(const std::filesystem::path& dir, std::string* why);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
