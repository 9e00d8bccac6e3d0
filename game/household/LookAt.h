// Keeps its object turned towards a target every frame (a head towards the mother, a sign
// towards the camera); without a target it leaves the object as it is.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class LookAt : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    void Update() override;
};

}  // namespace game
