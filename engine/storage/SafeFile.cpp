// Whole-file reads and crash-safe writes: fresh exclusive temporaries, synced data, atomic
// renames, synced folders. Nothing here follows a symbolic link where it creates a file.
#include "engine/storage/SafeFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <atomic>
#include <cctype>
#include <chrono>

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

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempLetters = 6;

// Six letters and digits; random bytes from the kernel, or a counter mixed with the time and the
// process id if those are not to be had (uniqueness is still enforced by O_EXCL).
std::string RandomLetters() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kTempLetters];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<unsigned long long> counter{0};
        unsigned long long x =
            static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<unsigned long long>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
        for (auto& b : bytes) {
            b = static_cast<unsigned char>(x);
            x = x * 6364136223846793005ull + 1442695040888963407ull;
        }
    }
    std::string out;
    for (unsigned char b : bytes) out += alphabet[b % (sizeof alphabet - 1)];
    return out;
}

// Writes data to a fresh temporary file beside target and syncs it; the temporary's path, or
// empty with a reason.
std::filesystem::path WriteSyncedTemp(const std::filesystem::path& target, std::string_view data, std::string* error) {
    TempFile temp = CreateTempFileFor(target, error);
    if (temp.fd < 0) return {};
    Fd fd(temp.fd);
    if (!WriteAll(fd.Get(), data) || ::fsync(fd.Get()) != 0) {
        int err = errno;
        SetError(error, Why("cannot write", temp.path, err));
        fd.Close();
        ::unlink(temp.path.c_str());
        return {};
    }
    if (fd.Close() != 0) {
        SetError(error, Why("cannot write", temp.path, errno));
        ::unlink(temp.path.c_str());
        return {};
    }
    return temp.path;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Makes backup hold the current target's contents, replacing any older backup in one rename so
// that a backup, once it exists, is always a complete file.
bool RefreshBackup(const std::filesystem::path& target, const std::filesystem::path& backup, std::string* error) {
    std::filesystem::path staging;
    // link() never follows or replaces an existing name, so a fresh name is taken the same way
    // as an exclusive create would.
    for (int attempt = 0; attempt < 100 && staging.empty(); ++attempt) {
        auto name = WithSuffix(backup, std::string(kTempMark) + RandomLetters());
        if (::link(target.c_str(), name.c_str()) == 0) {
            staging = name;
            // A file from an older version may be readable by others; the backup must not be.
            ::chmod(staging.c_str(), 0600);
            break;
        }
        int err = errno;
        if (err == EEXIST) continue;
        if (err == ENOENT) return true;  // nothing to keep yet (first save)
        // Some file systems have no hard links; a synced copy gives the same guarantee.
        FileRead current = ReadWholeFile(target);
        if (current.status == ReadStatus::Missing) return true;
        if (current.status != ReadStatus::Ok) {
            SetError(error, current.error);
            return false;
        }
        staging = WriteSyncedTemp(backup, current.text, error);
        if (staging.empty()) return false;
    }
    if (staging.empty()) {
        SetError(error, "no free temporary name beside " + backup.string());
        return false;
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        SetError(error, Why("cannot rename", staging, errno));
        ::unlink(staging.c_str());
        return false;
    }
    return true;
}

}  // namespace

TempFile CreateTempFileFor(const std::filesystem::path& target, std::string* error) {
    TempFile out;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto name = WithSuffix(target, std::string(kTempMark) + RandomLetters());
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            SetError(error, Why("cannot create", name, errno));
            return out;
        }
        // The umask may have taken bits away, never added any; 0600 is what is wanted exactly.
        if (::fchmod(fd, 0600) != 0) {
            SetError(error, Why("cannot create", name, errno));
            ::close(fd);
            ::unlink(name.c_str());
            return out;
        }
        out.fd = fd;
        out.path = name;
        return out;
    }
    SetError(error, "no free temporary name beside " + target.string());
    return out;
}

std::vector<std::filesystem::path> LeftoverTempFilesOf(const std::filesystem::path& target) {
    std::vector<std::filesystem::path> out;
    const std::string name = target.filename().string();
    const std::string legacy = name + ".tmp";
    const std::string prefix = name + std::string(kTempMark);
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        bool ours = n == legacy;
        if (!ours && n.size() == prefix.size() + kTempLetters && n.compare(0, prefix.size(), prefix) == 0) {
            ours = true;
            for (std::size_t i = prefix.size(); i < n.size(); ++i)
                if (!std::isalnum(static_cast<unsigned char>(n[i]))) ours = false;
        }
        if (ours) out.push_back(it->path());
    }
    return out;
}

bool SyncFolderOf(const std::filesystem::path& file, std::string* error) {
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        SetError(error, Why("cannot sync folder", dir, errno));
        return false;
    }
    return true;
}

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
    const auto temp = WriteSyncedTemp(target, contents, error);
    if (temp.empty()) return false;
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
    if (!SyncFolderOf(target, &why)) Log::Warning(why);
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
