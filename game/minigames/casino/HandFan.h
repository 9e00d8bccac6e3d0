// Keeps a blackjack hand in the middle of its side of the table: the card places stand in a
// fixed fan from the left, and this slides the whole row so the places that hold cards are
// centred on the row's anchor, however many there are.
#pragma once
#include "engine/core/Component.h"

namespace game {

class HandFan : public engine::Component {
public:
    float step = 40;  // canvas units between two places

    void LateUpdate() override;
};

}  // namespace game
