/*
 * Turns the puzzle's enums and pieces into their text and back. The name tables are indexed by
 * enum value, so finding a name is one array access, while finding a value scans the table and
 * casts the matching index. PieceToken and PieceFromToken do the same for a whole piece, building
 * on the colour letters. The tables are constants and no state is kept between calls.
 */
#include "engine/match3/Types.h"

#include <array>

namespace engine::match3 {
namespace {
// The order must be that of the enumerators, since the index is the value: Yellow is 2 and entry 2
// is "Yellow". Swapping two entries would change what existing files mean. The tables below follow
// the same rule.
constexpr std::array<std::string_view, kColorCount> kColorNames = {"Red",   "Orange", "Yellow",
                                                                   "Green", "Blue",   "Purple"};
// A colour letter must differ from the one-character tokens that PieceFromToken tests first, such
// as 'X', 'S' and 'K', or a plain candy of that colour would be read back as something else.
constexpr std::array<char, kColorCount> kColorLetters = {'R', 'O', 'Y', 'G', 'B', 'P'};
constexpr std::array<std::string_view, kElementCount> kElementNames = {"Ice"};
constexpr std::array<std::string_view, kSpecialBlockCount> kBlockNames = {"Stone", "Crate"};
constexpr std::array<std::string_view, kCollectableCount> kCollectableNames = {"Cherry", "Acorn"};
constexpr std::array<std::string_view, kBoosterCount> kBoosterNames = {"Hammer", "Bomb", "Switch", "ExtraMoves"};

template <typename E, std::size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    // The match is exact, case included: "Red" is found and "red" is not.
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
}  // namespace

std::string_view ColorName(CandyColor c) { return kColorNames[static_cast<std::size_t>(c)]; }
std::optional<CandyColor> ColorFromName(std::string_view name) { return Find<CandyColor>(kColorNames, name); }
char ColorLetter(CandyColor c) { return kColorLetters[static_cast<std::size_t>(c)]; }
std::optional<CandyColor> ColorFromLetter(char letter) {
    for (std::size_t i = 0; i < kColorLetters.size(); ++i)
        if (kColorLetters[i] == letter) return static_cast<CandyColor>(i);
    return std::nullopt;
}
std::string_view ElementName(ElementType e) { return kElementNames[static_cast<std::size_t>(e)]; }
std::optional<ElementType> ElementFromName(std::string_view name) { return Find<ElementType>(kElementNames, name); }
std::string_view SpecialBlockName(SpecialBlockType b) { return kBlockNames[static_cast<std::size_t>(b)]; }
std::optional<SpecialBlockType> SpecialBlockFromName(std::string_view name) {
    return Find<SpecialBlockType>(kBlockNames, name);
}
std::string_view CollectableName(CollectableType c) { return kCollectableNames[static_cast<std::size_t>(c)]; }
std::optional<CollectableType> CollectableFromName(std::string_view name) {
    return Find<CollectableType>(kCollectableNames, name);
}
std::string_view BoosterName(BoosterType b) { return kBoosterNames[static_cast<std::size_t>(b)]; }
std::optional<BoosterType> BoosterFromName(std::string_view name) { return Find<BoosterType>(kBoosterNames, name); }

// Only StripedVertical gives "Vertical"; every other kind, striped or not, falls to "Horizontal",
// so ask only for striped pieces.
std::string_view StripeDirectionName(PieceKind kind) {
    return kind == PieceKind::StripedVertical ? "Vertical" : "Horizontal";
}

std::string PieceToken(const Piece& p) {
    switch (p.kind) {
        // PieceFromToken returns nothing for "_", so a reader has to handle an empty cell itself.
        case PieceKind::None: return "_";
        case PieceKind::Candy: return std::string(1, ColorLetter(p.color));
        case PieceKind::StripedHorizontal: return std::string(1, ColorLetter(p.color)) + "-";
        case PieceKind::StripedVertical: return std::string(1, ColorLetter(p.color)) + "|";
        case PieceKind::Wrapped: return std::string(1, ColorLetter(p.color)) + (p.armed ? "!" : "+");
        case PieceKind::ColorBomb: return "*";
        case PieceKind::Chocolate: return "X";
        case PieceKind::Collectable: return p.collectable == CollectableType::Cherry ? "c" : "a";
        case PieceKind::Block:
            if (p.block == SpecialBlockType::Stone) return "S";
            // Two or more hits share one letter, so a crate with 3 hits would come back from its
            // token with 2.
            return p.hits >= 2 ? "K" : "k";
    }
    return "?";
}

std::optional<Piece> PieceFromToken(std::string_view token) {
    Piece p;
    if (token.size() == 1) {
        switch (token[0]) {
            case '*': p.kind = PieceKind::ColorBomb; return p;
            case 'X': p.kind = PieceKind::Chocolate; return p;
            case 'S':
                p.kind = PieceKind::Block;
                p.block = SpecialBlockType::Stone;
                p.hits = 1;
                return p;
            case 'K':
            case 'k':
                p.kind = PieceKind::Block;
                p.block = SpecialBlockType::Crate;
                p.hits = token[0] == 'K' ? 2 : 1;
                return p;
            case 'c':
            case 'a':
                p.kind = PieceKind::Collectable;
                p.collectable = token[0] == 'c' ? CollectableType::Cherry : CollectableType::Acorn;
                return p;
            default: break;
        }
    }
    // Must come before token[0] is read below, which needs at least one character.
    if (token.empty() || token.size() > 2) return std::nullopt;
    // Plain colour letters reach this point through the default case above. "R|" finds Red here
    // and becomes StripedVertical below; "RR" finds Red too, but its second character is no known
    // mark and gives nothing.
    const auto color = ColorFromLetter(token[0]);
    if (!color) return std::nullopt;
    p.color = *color;
    if (token.size() == 1) {
        p.kind = PieceKind::Candy;
        return p;
    }
    switch (token[1]) {
        case '-': p.kind = PieceKind::StripedHorizontal; return p;
        case '|': p.kind = PieceKind::StripedVertical; return p;
        case '+': p.kind = PieceKind::Wrapped; return p;
        case '!':
            p.kind = PieceKind::Wrapped;
            p.armed = true;
            return p;
        default: return std::nullopt;
    }
}

}  // namespace engine::match3
