// Whole-file reads and writes for tests that look at what the code under test wrote (or hand it
// a file to read). Binary-exact: no newline translation.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hwtest {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> TryReadFile(const std::filesystem::path& file);
// The file's bytes ("" when it cannot be opened).
std::string ReadFile(const std::filesystem::path& file);
// Its lines without their line ends.
std::vector<std::string> ReadLines(const std::filesystem::path& file);
// Replaces the file's contents with `text`.
void WriteFile(const std::filesystem::path& file, const std::string& text);

}  // namespace hwtest
