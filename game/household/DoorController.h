// An animated door with a trigger volume: it opens away from whoever comes first ("Open1" when
// the comer stands behind `direction`, "Open2" in front of it or exactly on the door's plane),
// stays open while anyone is inside the volume, and closes the way it opened when the last one
// has left.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class DoorController : public engine::Component {
public:
    bool IsOpen = false;
    engine::Ref<engine::Animator> animator;
    glm::vec3 direction{0, 0, 1};
    bool isInOrOut = false;
    std::vector<engine::Ref<engine::GameObject>> doorTrigeredObjects;

    // The reactions to the volume, by object (the trigger calls them with the collider's object).
    void ObjectEntered(engine::GameObject* object);
    void ObjectLeft(engine::GameObject* object);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Play(const char* state);
};

}  // namespace game
