// A neighbour who walks back and forth between two patrol ends outside the house for ever, and
// who stops for a chat with the mother when she picks him: he walks to his chatting point (or
// to her), talks, and when released heads on for the patrol end he was walking to before.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent;
class ThirdPersonCharacter;
class Animator;
}  // namespace engine

namespace game {

class NPCAI : public engine::Component {
public:
    engine::Ref<engine::Transform> Position1;
    engine::Ref<engine::Transform> Position2;
    engine::Ref<engine::Transform> chattingPosition;
    glm::vec3 currentTargetPosition{0.0f};
    bool isChatting = false;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::ThirdPersonCharacter> character;
    std::int32_t destinationIndex = 0;
    engine::Ref<engine::Animator> anim;

    void SetChattingPosition();
    void SetChattingPosition(glm::vec3 position);
    void StartChatting();
    void EndChatting();

    void Start() override;
    void Update() override;

private:
    void WalkTo(glm::vec3 position);
    void SetChatting(bool value);
};

}  // namespace game
