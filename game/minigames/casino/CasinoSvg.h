// The SVG drawings of the casino's pictures, one function per kind of picture, each giving the
// complete SVG text (or nothing for a name it does not know). CasinoPictures turns them into
// sprites; the tests read the texts.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game::casino {

// The 52 card pictures' names, suit by suit ("clubs_2" ... "spades_ace"); the last character of
// each gives the card's value.
const std::vector<std::string>& CardPictureNames();
// A card face by picture name (100 x 140), or the back ("back").
std::optional<std::string> CardSvg(const std::string& name);
// A chip of one of the board's values (64 x 64).
std::optional<std::string> ChipSvg(int value);
// The roulette wheel seen from above (600 x 600, the pockets in the wheel's order), its ball.
std::string WheelSvg();
std::string BallSvg();
// The dark bands at the top and bottom of a reel window (stretched over it), and the ring that
// marks the chosen chip.
std::string ReelShadeSvg();
// The diamond printed on the board's red and black bets ("red", "black").
std::optional<std::string> MarkSvg(const std::string& colour);
std::string RingSvg();
// The slot machine's lever (80 x 240), knob at the top.
std::string LeverSvg();
// A reel symbol by name (100 x 100): "cherry", "lemon", "plum", "bell", "clover", "bar", "seven",
// "diamond".
std::optional<std::string> SymbolSvg(const std::string& name);
const std::vector<std::string>& SymbolNames();

}  // namespace game::casino
