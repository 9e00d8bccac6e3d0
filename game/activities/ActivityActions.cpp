/*
 * Raises scene bindings in list order and turns an activity's markers or fixed points into one
 * list of world positions.
 */
#include "game/activities/ActivityActions.h"

namespace game {

void Raise(const SceneEvent& event) {
    // Copy: a binding may change the table it came from.
    const SceneEvent calls = event;
    for (const auto& call : calls)
        if (call) call();
}

std::vector<glm::vec3> ActivityActions::GetAllPositions() const {
    if (positionType == PositionType::Points) return positionsVector;
    std::vector<glm::vec3> out;
    out.reserve(positionsTransform.size());
    for (const auto& marker : positionsTransform) out.push_back(marker ? marker->position() : glm::vec3(0.0f));
    return out;
}

// The callback position is the path's first entry; an empty path gives the origin.
glm::vec3 ActivityActions::GetCallBackPosition() const {
    const auto all = GetAllPositions();
    return all.empty() ? glm::vec3(0.0f) : all.front();
}

}  // namespace game
