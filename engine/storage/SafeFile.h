// Whole-file reads and crash-safe replacement of small files (saves, settings).
// WriteFileAtomically guarantees that at every instant the target path holds either the old or
// the new complete contents, and that the kept backup (if asked for) is the old complete file.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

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

// Writes "<target>.tmp" (mode 0600), syncs it, then — when backup is not empty and the target
// exists — makes backup a hard link to (or, where links are not supported, a synced copy of) the
// current target, renames the temporary file over the target and syncs the folder.
// Returns false with a reason when the new contents could not be put in place; the old target is
// then untouched. A failure to refresh the backup alone is logged as a warning and not fatal.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         const std::filesystem::path& backup, std::string* error);

// Renames file to "<file><suffix>" without replacing anything already there ("-2", "-3", ...
// are appended on a clash). Returns the new path, or an empty path with a reason.
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& suffix, std::string* error);

// Removes a file if it is there; true when it is gone afterwards.
bool RemoveIfPresent(const std::filesystem::path& file, std::string* error);

}  // namespace engine
