/*
 * Moves whole files to and from strings; ReadLines builds on ReadFile and that on TryReadFile, so
 * a file that cannot be opened reads as no lines.
 */
#include "tests/support/Files.h"

#include <fstream>
#include <sstream>

namespace hwtest {

std::optional<std::string> TryReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ReadFile(const std::filesystem::path& file) { return TryReadFile(file).value_or(""); }

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(file));
    // "a\nb\n" gives two lines with no empty third, and a carriage return before the newline stays
    // in the line.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace hwtest
