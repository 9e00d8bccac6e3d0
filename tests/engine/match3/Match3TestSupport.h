// Small helpers for the puzzle kit's tests: a level from a layout and a few fields, a board made
// from it, and the steps of a move picked out by kind.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/match3/Board.h"
#include "engine/match3/Level.h"

namespace match3_test {

using namespace engine::match3;

// A level with this layout (rows of tokens), the six colours, 20 moves and a score goal unless
// `extra` sets other fields.
inline Level MakeLevel(const std::vector<std::string>& layout, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json doc = {{"layout", layout},
                          {"colors", {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"}},
                          {"moves", 20},
                          {"stars", {100, 200, 300}},
                          {"goals", {{{"type", "ReachScore"}, {"amount", 100}}}}};
    for (auto& [k, v] : extra.items()) {
        if (v.is_null()) doc.erase(k);
        else doc[k] = v;
    }
    LevelParse parsed = ParseLevel(doc.dump(), "test.json");
    EXPECT_TRUE(parsed.level) << parsed.error;
    return parsed.level ? *parsed.level : Level{};
}

// A layout with every "." replaced by a filler candy of a pattern that never lines up three of a
// kind, not even after one swap (it uses Orange, Yellow, Green, Blue and Purple; red is left for
// the cells a test places).
inline std::vector<std::string> Fixed(const std::vector<std::string>& rows) {
    static const char* filler[] = {"O", "Y", "G", "B", "P"};
    std::vector<std::string> out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string row, token;
        int c = 0;
        auto flush = [&] {
            if (token.empty()) return;
            if (!row.empty()) row += ' ';
            row += token == "." ? filler[(2 * r + static_cast<std::size_t>(c)) % 5] : token;
            token.clear();
            ++c;
        };
        for (char ch : rows[r] + " ") {
            if (ch == ' ') flush();
            else token += ch;
        }
        out.push_back(row);
    }
    return out;
}

inline int CountTokens(const Board& board, const std::string& token) {
    int n = 0;
    for (const std::string& row : board.Rows()) {
        std::size_t start = 0;
        while (start <= row.size()) {
            std::size_t end = row.find(' ', start);
            if (end == std::string::npos) end = row.size();
            n += row.substr(start, end - start) == token;
            start = end + 1;
        }
    }
    return n;
}

inline const Step* FirstOf(const MoveOutcome& out, StepType type, int skip = 0) {
    for (const Step& s : out.steps)
        if (s.type == type && skip-- == 0) return &s;
    return nullptr;
}

inline int CountGone(const Step& s, PieceKind kind) {
    int n = 0;
    for (const PieceGone& g : s.gone) n += g.piece.kind == kind;
    return n;
}

}  // namespace match3_test
