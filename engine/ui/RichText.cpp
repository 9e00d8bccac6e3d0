/*
 * Turns marked-up text into styled runs in three passes: Tokenise cuts the input into literal text
 * and readable tags, Match marks the tags that pair up, and ParseRichText walks the tokens with a
 * stack of styles. A tag that cannot be read stays inside the surrounding text, and one that stays
 * unpaired is printed from its source, so no input is rejected. StripRichText runs the same passes
 * and keeps only the characters.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {
namespace {

enum class Tag { Bold, Color, Size };

// The source views point into the caller's string, so tokens must not outlive it; Append copies
// the text into the runs. Tokenise fills text tokens by position, so the first three fields must
// keep their order.
struct Token {
    enum class Kind { Text, Open, Close } kind = Kind::Text;
    Tag tag = Tag::Bold;
    std::string_view source;  // the literal text, tag included
    Color color{1};
    int size = 0;
    bool matched = false;
};

constexpr int kMaxSize = 1000;  // larger sizes are a typo, not a request for a giant glyph

bool ParseTag(std::string_view inner, Token& t) {
    if (inner == "b") {
        t.kind = Token::Kind::Open;
        t.tag = Tag::Bold;
        return true;
    }
    if (inner == "/b" || inner == "/color" || inner == "/size") {
        t.kind = Token::Kind::Close;
        t.tag = inner == "/b" ? Tag::Bold : inner == "/color" ? Tag::Color : Tag::Size;
        return true;
    }
    if (inner.starts_with("color=")) {
        auto c = ParseHexColor(inner.substr(6));
        if (!c) return false;
        t.kind = Token::Kind::Open;
        t.tag = Tag::Color;
        t.color = *c;
        return true;
    }
    if (inner.starts_with("size=")) {
        std::string_view digits = inner.substr(5);
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole value must be digits: for "12px" parsing stops at the p and the tag stays
        // literal. The empty() test has to come before digits[0].
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || digits[0] == '-' ||
            digits[0] == '+' || n <= 0 || n > kMaxSize)
            return false;
        t.kind = Token::Kind::Open;
        t.tag = Tag::Size;
        t.size = n;
        return true;
    }
    return false;
}

std::vector<Token> Tokenise(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t literalStart = 0;
    auto flushLiteral = [&](std::size_t end) {
        if (end > literalStart)
            tokens.push_back({Token::Kind::Text, Tag::Bold, text.substr(literalStart, end - literalStart)});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // A stray '<' may reach as far as the '>' of a later tag. That span fails to parse,
        // literalStart stays put, and the scan finds the real tag one '<' later, with everything
        // before it in one text token.
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) break;
        Token t;
        t.source = text.substr(i, close - i + 1);
        if (ParseTag(text.substr(i + 1, close - i - 1), t)) {
            flushLiteral(i);
            tokens.push_back(t);
            i = close + 1;
            literalStart = i;
        } else {
            ++i;  // a lone '<' is text; a tag may still start after it
        }
    }
    flushLiteral(text.size());
    return tokens;
}

// Pairs each closing tag with the innermost open tag of the same kind; whatever stays unpaired
// is shown as typed.
void Match(std::vector<Token>& tokens) {
    // Only the top of this stack is compared. For the tags b, size=20, /b, /size in that order, /b
    // meets size and stays unpaired, while /size still pairs.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (t.kind == Token::Kind::Close && !open.empty() && tokens[open.back()].tag == t.tag) {
            t.matched = tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& s) {
    if (text.empty()) return;
    // Merging also rejoins text split by an empty tag pair or by an unpaired tag shown as typed.
    if (!runs.empty() && runs.back().color == s.color && runs.back().size == s.size && runs.back().bold == s.bold) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), s.color, s.size, s.bold});
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<Token> tokens = Tokenise(text);
    Match(tokens);
    std::vector<TextRun> runs;
    std::vector<TextStyle> styles{base};
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Text || !t.matched) {
            Append(runs, t.source, styles.back());
            continue;
        }
        if (t.kind == Token::Kind::Close) {
            // The base style at the bottom is never popped, because a matched closing tag follows
            // its own matched opening tag.
            styles.pop_back();
            continue;
        }
        TextStyle s = styles.back();
        switch (t.tag) {
            case Tag::Bold: s.bold = true; break;
            case Tag::Color: s.color = t.color; break;
            case Tag::Size: s.size = t.size; break;
        }
        styles.push_back(s);
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text, {})) out += r.text;
    return out;
}

}  // namespace engine
