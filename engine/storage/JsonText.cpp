// Parsing JSON text with file:line:column messages and a nesting limit checked before parsing.
// The limit is found by one pass over the text that skips strings, so it costs no recursion even
// for text that is nested a million levels deep.
#include "engine/storage/JsonText.h"

#include <algorithm>
#include <cctype>
#include <vector>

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

// The offset of the bracket that opens level maxDepth + 1, or npos when the text stays within
// the limit. Brackets inside strings do not count; a string left open just ends the scan (the
// parser then reports it).
std::size_t TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<std::string> JsonDepthFault(std::string_view text, const std::string& nameForErrors, int maxDepth) {
    const std::size_t at = TooDeepAt(text, maxDepth);
    if (at == std::string_view::npos) return std::nullopt;
    TextPosition pos = PositionOf(text, at);
    return nameForErrors + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
           ": arrays and objects nested deeper than " + std::to_string(maxDepth) + " levels";
}

JsonParseOutcome ParseJsonText(std::string_view text, const std::string& nameForErrors, int maxDepth) {
    JsonParseOutcome out;
    if (auto fault = JsonDepthFault(text, nameForErrors, maxDepth)) {
        out.error = std::move(*fault);
        return out;
    }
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

int JsonDepth(const nlohmann::json& value) {
    struct Item {
        const nlohmann::json* value;
        int depth;
    };
    int deepest = 0;
    std::vector<Item> todo{{&value, 0}};
    while (!todo.empty()) {
        Item item = todo.back();
        todo.pop_back();
        if (!item.value->is_structured()) continue;
        deepest = std::max(deepest, item.depth + 1);
        for (const auto& child : *item.value) todo.push_back({&child, item.depth + 1});
    }
    return deepest;
}

}  // namespace engine
