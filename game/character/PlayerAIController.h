// Moves the mother through the house: she always walks towards one target marker, which floor
// taps, the actions and the tutorial move. It owns the player's busy flag that the rest of the
// game reads (through Seams::isPlayerBusy) before it starts anything new; at most one coded walk
// with an arrival callback is pending at a time, and a new coded walk drops the old one.
#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent;
class ThirdPersonCharacter;
class Animator;
class TouchInputController;
}  // namespace engine

namespace game {

class PlayerAIController : public engine::Component {
public:
    // The one on the player character; the first registers.
    static inline engine::ClassSlot<PlayerAIController> Instance;

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::ThirdPersonCharacter> character;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> target;
    int layerMask = -1;
    engine::Ref<engine::TouchInputController> _input;
    bool isMaskingActive = false;
    engine::Ref<engine::Transform> defaultPosition;
    std::function<void()> OnReach;

    // The largest 32-bit signed integer as a float: a floor tap's ray is as good as unlimited.
    static constexpr float kTapRayLength = 2.1474836e9f;
    // A coded walk never reports arrival sooner than this.
    static constexpr float kArrivalGrace = 0.5f;

    bool isBusy() const { return isBusy_; }
    bool IsPlayerBusy() const { return isBusy_; }
    // Stores the flag and hides the HUD while busy, shows it when free.
    void SetPlayerBusy(bool isBusy);

    void SetPlayerTargetPosition(glm::vec3 position);
    void SetPlayerTargetPosition(glm::vec3 position, std::function<void()> onReach, bool willSpawn);
    void SpawnPlayerAtPosition(glm::vec3 position);
    void ChangeTargetParent(engine::Transform* parent);
    void SetTarget(engine::Transform* newTarget);
    float RemainingDistance() const;
    void MovePlayerToMousePosition(glm::vec2 screenPoint);
    // The touch package's click: only a single short tap after the tutorial moves her.
    void OnClick(glm::vec2 screenPoint, bool isDoubleClick, bool isLongTap);

    // True while a coded walk waits for its arrival.
    bool HasPendingWalk() const { return walk_.IsRunning(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForArrival();
    void PlaceAt(glm::vec3 position);
    bool AgentUsable() const;
    bool Arrived() const;
    bool TapRay(glm::vec2 screenPoint, engine::Ray& ray) const;
    void FindInput();
    void Unsubscribe();

    bool isBusy_ = false;
    engine::Routine walk_;
    engine::EventToken clickToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
