// The cards in play at the blackjack table: built from the table's card pictures, once per pack
// in the pictures' order (the table always plays two packs). A draw removes and returns the card
// at a random index from 0 to count - 2, so the card in the last place is drawn only when it is
// the last one left; an empty deck gives nothing.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/minigames/casino/Card.h"

namespace game {

class Deck {
public:
    Deck() = default;
    Deck(const std::vector<std::string>& pictures, int packs);

    std::optional<Card> DrawRandomCard();
    std::size_t count() const { return cards_.size(); }
    const std::vector<Card>& cards() const { return cards_; }

private:
    std::vector<Card> cards_;
};

}  // namespace game
