// The pull towards the middle of the roulette wheel: from its creation and at every physics step
// it pushes each of its objects that has a 2D body towards its own position with a force of
// `gravity` (so the ball leaves the rim once it has slowed and drops into the pockets).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class center : public engine::Component {
public:
    float gravity = 100;
    std::vector<engine::Ref<engine::GameObject>> objects;

    void Start() override { Pull(); }
    void FixedUpdate() override { Pull(); }

private:
    void Pull();
};

}  // namespace game
