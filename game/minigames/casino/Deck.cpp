/*
 * Keeps the undealt cards in one list and deals by erasing from it.
 */
#include "game/minigames/casino/Deck.h"

#include "engine/core/Random.h"

namespace game {

Deck::Deck(const std::vector<std::string>& pictures, int packs) {
    // A negative pack count would turn into a huge size in the cast, so it reserves nothing.
    cards_.reserve(pictures.size() * static_cast<std::size_t>(packs > 0 ? packs : 0));
    for (int pack = 0; pack < packs; ++pack)
        for (const std::string& picture : pictures) cards_.emplace_back(picture);
}

std::optional<Card> Deck::DrawRandomCard() {
    if (cards_.empty()) return std::nullopt;
    const int last = static_cast<int>(cards_.size()) - 1;
    // Two packs of 52 give last = 103 and indexes 0 to 102. A single card would leave Range an
    // empty span, so index 0 is taken directly.
    const int index = last == 0 ? 0 : engine::Random::Range(0, last);
    Card card = cards_[static_cast<std::size_t>(index)];
    cards_.erase(cards_.begin() + index);
    return card;
}

}  // namespace game
