// What lies under a chip being dragged over the roulette board. The chip's trigger is its 40 x 40
// square: each frame, after the chip has moved, the board's cells and areas whose rects it now
// overlaps are entered and those it left are exited (each once, in board order). A touched
// number cell becomes a bet target at once (`selected`, in the order touched); a touched area
// waits (`specialSelections`) and is a target only while the point under the chip's middle lies
// on it, so an area is bet on when the chip lies over it, not when it merely brushes its edge.
// The board hears of a number when it is touched and of an area when the chip comes to lie over
// it, so its highlight always shows the bet a drop would make.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class RouletteMiniGameManager;

class ChipCollisionDetection : public engine::Component {
public:
    static constexpr const char* NumberTag = "numbers";
    static constexpr const char* SelectionTag = "RouletteSelections";

    engine::Ref<RouletteMiniGameManager> manager;
    glm::vec2 triggerSize{40, 40};  // canvas units
    std::vector<engine::Ref<engine::GameObject>> selected;
    std::vector<engine::Ref<engine::GameObject>> specialSelections;

    void LateUpdate() override;
    // A chip that is dropped or taken away leaves everything it lay on (their highlights go out).
    void OnDestroy() override;
    // The targets in order, for PlaceChipOnBoard.
    std::vector<engine::GameObject*> Collected() const;

private:
    void Enter(engine::GameObject* target);
    void Exit(engine::GameObject* target);
    void LookUnderTheMiddle();
    void SetArea(engine::GameObject* area);
    std::vector<engine::Ref<engine::GameObject>> touching_;
    engine::Ref<engine::GameObject> area_;  // the area the chip lies over (in `selected`)
};

}  // namespace game
