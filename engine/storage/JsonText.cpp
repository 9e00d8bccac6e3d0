#include "engine/storage/JsonText.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

TextPosition PositionOf(std::string_view text, std::size_t offset) {
    TextPosition pos;
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++pos.line;
            pos.column = 1;
        } else if ((c & 0xC0) != 0x80) {  // UTF-8 continuation bytes belong to the previous character
            ++pos.column;
        }
    }
    return pos;
}

// The library reports the last character it read, which for a number or a word is the token's
// last character; step back to where that token starts, as editors and compilers point.
std::size_t TokenStart(std::string_view text, std::size_t offset) {
    auto inToken = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    if (offset >= text.size() || !inToken(text[offset])) return offset;
    while (offset > 0 && inToken(text[offset - 1])) --offset;
    return offset;
}

// The library's message carries its own id and a position that miscounts columns after a line
// break; keep only the reason.
std::string Reason(const std::string& what) {
    std::string reason = what;
    if (reason.rfind("[json.exception.", 0) == 0) {
        auto close = reason.find("] ");
        if (close != std::string::npos) reason = reason.substr(close + 2);
    }
    if (reason.rfind("parse error", 0) == 0) {
        auto colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    return reason;
}

}  // namespace

JsonParseOutcome ParseJsonText(std::string_view text, const std::string& nameForErrors) {
    JsonParseOutcome out;
    try {
        out.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points at the last character read: the one that showed the
        // fault (the last one of a bad token), or one past the end when the text stopped early.
        TextPosition pos = PositionOf(text, TokenStart(text, e.byte > 0 ? e.byte - 1 : 0));
        out.error =
            nameForErrors + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " + Reason(e.what());
    } catch (const nlohmann::json::exception& e) {
        out.error = nameForErrors + ": " + Reason(e.what());
    }
    return out;
}

}  // namespace engine
