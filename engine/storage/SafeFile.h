// Whole-file reads and crash-safe replacement of small files (saves, settings, pictures).
// WriteFileAtomically guarantees that at every instant the target path holds either the old or
// the new complete contents, and that the kept backup (if asked for) is the old complete file.
// Every temporary file is created exclusively under a fresh name (O_CREAT | O_EXCL | O_NOFOLLOW),
// so a link or file planted where a temporary file will go is never followed or overwritten.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ReadStatus { Ok, Missing, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string text;   // the contents when Ok
    std::string error;  // why, when Failed
};

// Reads a regular file whole. Anything larger than maxBytes is refused as Failed, so a damaged
// file cannot make the game allocate without bound.
FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes = 64u << 20);

// A new, empty temporary file beside target, "<target>.tmp-XXXXXX" (six random letters and
// digits), created exclusively with mode 0600 whatever the umask. fd is -1 (and error says why)
// when none could be made. The caller writes, closes and renames or removes it.
struct TempFile {
    int fd = -1;
    std::filesystem::path path;
};
TempFile CreateTempFileFor(const std::filesystem::path& target, std::string* error);

// The temporaries an interrupted write may have left for target: "<target>.tmp" (older versions)
// and "<target>.tmp-XXXXXX".
std::vector<std::filesystem::path> LeftoverTempFilesOf(const std::filesystem::path& target);

// Writes a fresh temporary file beside target (see above) and syncs it, then — when backup is
// not empty and the target exists — makes backup a hard link to (or, where links are not supported, a synced copy of) the
// current target, renames the temporary file over the target and syncs the folder.
// Returns false with a reason when the new contents could not be put in place; the old target is
// then untouched. A failure to refresh the backup alone is logged as a warning and not fatal.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         const std::filesystem::path& backup, std::string* error);

// Renames file to "<file><suffix>" without replacing anything already there ("-2", "-3", ...
// are appended on a clash). Returns the new path, or an empty path with a reason.
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& suffix, std::string* error);

// Makes the rename of a file in file's folder durable (fsyncs the folder).
bool SyncFolderOf(const std::filesystem::path& file, std::string* error);

// Removes a file if it is there; true when it is gone afterwards.
bool RemoveIfPresent(const std::filesystem::path& file, std::string* error);

}  // namespace engine
