// Dragging chips onto the roulette board. While a chip button is held the controller is
// "selected"; the press that picked the chip puts a chip in the player's hand (from the chip
// template, showing the chosen chip), which then rides 25 units above the finger. On release the
// chip is dropped: what it lay on goes to the board (PlaceChipOnBoard) and the dragged chip is
// removed. The controller listens to the board's chip events only while it is enabled.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace game {

class RouletteMiniGameManager;

class RouletteControls : public engine::Component {
public:
    static constexpr const char* ChipTemplate = "Casino/Chip";
    static constexpr float lift = 25;  // canvas units between the finger and the chip's middle

    engine::Ref<RouletteMiniGameManager> manager;
    bool selected = false;
    engine::Ref<engine::GameObject> chip;  // the chip in the hand

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PickUp();
    void Follow();
    engine::EventToken downToken_ = 0;
    engine::EventToken upToken_ = 0;
};

}  // namespace game
