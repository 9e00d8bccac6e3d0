// The words of the puzzle: the six candy colours, the kinds of piece a cell can hold (plain,
// striped, wrapped and colour-bomb candies, chocolate, collectables, special blocks), the
// elements that lie under a piece (ice), boosters and cell positions, with the names they go by
// in level files, pictures and the console. Names are fixed: level files and saved records use them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::match3 {

enum class CandyColor : std::uint8_t { Red, Orange, Yellow, Green, Blue, Purple };
inline constexpr int kColorCount = 6;

// What a piece is. Candies (plain and special) carry a colour; the colour bomb has none.
enum class PieceKind : std::uint8_t {
    None,
    Candy,
    StripedHorizontal,  // clears its row when it goes off
    StripedVertical,    // clears its column
    Wrapped,            // blasts the 3 × 3 around it, falls, and blasts again
    ColorBomb,          // takes every candy of one colour
    Chocolate,          // stays put, eaten by a match next to it, spreads when left alone
    Collectable,        // falls like a candy, cannot be matched, collected at the bottom
    Block,              // stays put, broken by matches next to it
};

enum class ElementType : std::uint8_t { Ice };
inline constexpr int kElementCount = 1;
enum class SpecialBlockType : std::uint8_t { Stone, Crate };
inline constexpr int kSpecialBlockCount = 2;
enum class CollectableType : std::uint8_t { Cherry, Acorn };
inline constexpr int kCollectableCount = 2;

// Boosters the player can spend during a level.
enum class BoosterType : std::uint8_t {
    Hammer,      // breaks the piece on one cell
    Bomb,        // blasts the 3 × 3 around one cell
    Switch,      // swaps two neighbours without needing a match
    ExtraMoves,  // five more moves (or fifteen more seconds)
};
inline constexpr int kBoosterCount = 4;

struct Pos {
    int row = 0;  // 0 is the top row
    int col = 0;
    friend bool operator==(Pos, Pos) = default;
};
inline bool Adjacent(Pos a, Pos b) {
    const int dr = a.row - b.row, dc = a.col - b.col;
    return (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
}

struct Piece {
    PieceKind kind = PieceKind::None;
    CandyColor color = CandyColor::Red;  // candies only
    CollectableType collectable = CollectableType::Cherry;
    SpecialBlockType block = SpecialBlockType::Stone;
    std::int8_t hits = 0;  // blocks: hits still needed to break it
    bool armed = false;    // a wrapped candy that blasted once and blasts again after falling
    std::uint32_t id = 0;  // unique per board, so a view can follow a piece as it moves

    bool empty() const { return kind == PieceKind::None; }
    bool IsCandy() const {
        return kind == PieceKind::Candy || kind == PieceKind::StripedHorizontal || kind == PieceKind::StripedVertical ||
               kind == PieceKind::Wrapped;
    }
    bool IsSpecial() const {
        return kind == PieceKind::StripedHorizontal || kind == PieceKind::StripedVertical ||
               kind == PieceKind::Wrapped || kind == PieceKind::ColorBomb;
    }
    // Pieces that gravity moves and a player can swap.
    bool Movable() const { return IsCandy() || kind == PieceKind::ColorBomb || kind == PieceKind::Collectable; }
    bool Static() const { return kind == PieceKind::Chocolate || kind == PieceKind::Block; }
};

std::string_view ColorName(CandyColor c);
std::optional<CandyColor> ColorFromName(std::string_view name);
// One letter per colour: R O Y G B P.
char ColorLetter(CandyColor c);
std::optional<CandyColor> ColorFromLetter(char letter);
std::string_view ElementName(ElementType e);
std::optional<ElementType> ElementFromName(std::string_view name);
std::string_view SpecialBlockName(SpecialBlockType b);
std::optional<SpecialBlockType> SpecialBlockFromName(std::string_view name);
std::string_view CollectableName(CollectableType c);
std::optional<CollectableType> CollectableFromName(std::string_view name);
std::string_view BoosterName(BoosterType b);
std::optional<BoosterType> BoosterFromName(std::string_view name);
// "Horizontal" or "Vertical" for striped candies (the picture names use them).
std::string_view StripeDirectionName(PieceKind kind);

// The short token of a piece as level files and the console write it: "R" a red candy, "R-" /
// "R|" red striped across / down, "R+" wrapped, "*" colour bomb, "X" chocolate, "S" stone,
// "K" crate ("k" once cracked), "c" cherry, "a" acorn.
std::string PieceToken(const Piece& p);
// The reverse; nothing for an unknown token. Ids are left at 0.
std::optional<Piece> PieceFromToken(std::string_view token);

}  // namespace engine::match3
