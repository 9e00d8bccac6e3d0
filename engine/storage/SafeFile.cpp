#include "engine/storage/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Why(const std::string& what, const std::filesystem::path& file, int err) {
    return what + " " + file.string() + ": " + std::strerror(err);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Keeps descriptors from leaking on every early return.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Closing can report a late write error (NFS, quota), so callers that wrote check it.
    int Close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates (or truncates) file with mode 0600 whatever the umask, writes data and syncs it.
bool WriteSynced(const std::filesystem::path& file, std::string_view data, std::string* error) {
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0) {
        SetError(error, Why("cannot create", file, errno));
        return false;
    }
    if (::fchmod(fd.Get(), 0600) != 0 || !WriteAll(fd.Get(), data) || ::fsync(fd.Get()) != 0) {
        int err = errno;
        SetError(error, Why("cannot write", file, err));
        fd.Close();
        ::unlink(file.c_str());
        return false;
    }
    if (fd.Close() != 0) {
        SetError(error, Why("cannot write", file, errno));
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& file, std::string* error) {
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        SetError(error, Why("cannot sync folder", dir, errno));
        return false;
    }
    return true;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Makes backup hold the current target's contents, replacing any older backup in one rename so
// that a backup, once it exists, is always a complete file.
bool RefreshBackup(const std::filesystem::path& target, const std::filesystem::path& backup, std::string* error) {
    const auto staging = WithSuffix(backup, ".tmp");
    ::unlink(staging.c_str());
    if (::link(target.c_str(), staging.c_str()) != 0) {
        int err = errno;
        if (err == ENOENT) return true;  // nothing to keep yet (first save)
        // Some file systems have no hard links; a synced copy gives the same guarantee.
        FileRead current = ReadWholeFile(target);
        if (current.status == ReadStatus::Missing) return true;
        if (current.status != ReadStatus::Ok) {
            SetError(error, current.error);
            return false;
        }
        if (!WriteSynced(staging, current.text, error)) return false;
    } else {
        // A file from an older version may be readable by others; the backup must not be.
        ::chmod(staging.c_str(), 0600);
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        SetError(error, Why("cannot rename", staging, errno));
        ::unlink(staging.c_str());
        return false;
    }
    return true;
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead out;
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        int err = errno;
        // ENOTDIR: a folder on the way is a file, so this file cannot be there either.
        out.status = err == ENOENT || err == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
        out.error = Why("cannot open", file, err);
        return out;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        out.error = Why("cannot read", file, errno);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = file.string() + " is not a regular file";
        return out;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        out.error = file.string() + " is too large (" + std::to_string(st.st_size) + " bytes)";
        return out;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = Why("cannot read", file, errno);
            return out;
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.error = file.string() + " is too large";
            return out;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    out.status = ReadStatus::Ok;
    out.text = std::move(text);
    return out;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         const std::filesystem::path& backup, std::string* error) {
    const auto temp = WithSuffix(target, ".tmp");
    if (!WriteSynced(temp, contents, error)) return false;
    if (!backup.empty()) {
        std::string why;
        if (!RefreshBackup(target, backup, &why))
            Log::Warning(Log::Cat("could not refresh the backup ", backup.string(), " (", why, ")"));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        SetError(error, Why("cannot rename", temp, errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder entry is on disk; the data already is.
    std::string why;
    if (!SyncFolder(target, &why)) Log::Warning(why);
    return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& suffix, std::string* error) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::string tail = attempt == 1 ? suffix : suffix + "-" + std::to_string(attempt);
        auto aside = WithSuffix(file, tail);
        // link fails on an existing name, so nothing earlier is ever overwritten.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) {
                SetError(error, Why("cannot remove", file, errno));
                ::unlink(aside.c_str());
                return {};
            }
            return aside;
        }
        int err = errno;
        if (err == EEXIST) continue;
        if (err == ENOENT) {
            SetError(error, Why("cannot move", file, err));
            return {};
        }
        // No hard links here: check the name is free, then rename.
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        SetError(error, Why("cannot move", file, errno));
        return {};
    }
    SetError(error, "no free name to move " + file.string() + " aside");
    return {};
}

bool RemoveIfPresent(const std::filesystem::path& file, std::string* error) {
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) return true;
    SetError(error, Why("cannot remove", file, errno));
    return false;
}

}  // namespace engine
