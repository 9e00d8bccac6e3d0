// A door turned by a tween between two poses: it opens when the player (tag "Player") walks
// into its trigger volume and closes when she leaves; the shower action also opens and closes
// it by call. Other objects in the volume are ignored.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class DoorControllerNew : public engine::Component {
public:
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::Transform> openedTransform;
    engine::Ref<engine::Transform> closedTransform;
    float animationTime = 2;
    bool opened = false;

    void Open();
    void Close();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void TurnTo(engine::Transform* pose);
};

}  // namespace game
