// The simple click-to-move walker: when the primary button is released over the floor (layers
// `layersToDetect`, at most 100 units from the main camera) and the touch was allowed to become
// a move (`shouldMove`, which the swipe-and-pinch camera rig clears as soon as a touch drags or
// a second finger comes), the agent walks to the point under the pointer.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class CharacterController : public engine::Component {
public:
    static constexpr float kRayLength = 100.0f;

    engine::Ref<engine::NavMeshAgent> _navAgent;
    int layersToDetect = -1;
    bool shouldMove = false;

    void Update() override;
};

}  // namespace game
