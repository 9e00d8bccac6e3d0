// The husband's and the son's own life in the house: each picks a state at random (standing
// 60 %, sitting 20 %, sleeping 6 %, out of the house 14 %), walks to its place, stays a while
// and picks again; every state but standing is followed by standing, so two sittings never
// follow each other. Others can pause him (hidden), resume him (a fresh choice) or seat him for
// an event. A walker that stops short re-chooses after 5 s.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent;
class NavMeshObstacle;
class ThirdPersonCharacter;
class Animator;
}  // namespace engine

namespace game {

class FamilyAI : public engine::Component {
public:
    enum class AIStates : std::int32_t {
        Standing = 0,
        Sitting = 1,
        Sleeping = 2,
        BookReading = 3,
        OutOfHome = 4,
        BusyInActivity = 5,
    };
    enum class FamilyAIType : std::int32_t { Husband = 0, Son = 1 };

    engine::Ref<engine::ThirdPersonCharacter> _thirdPersonCharacter;
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::NavMeshObstacle> _obstacle;
    FamilyAIType familyAIType = FamilyAIType::Husband;
    AIStates currentAIState = AIStates::Standing;
    std::vector<engine::Ref<engine::Transform>> randomStandingPositions;
    std::vector<engine::Ref<engine::Transform>> randomOutsidePositions;
    engine::Ref<engine::Transform> sleepingPosition;
    engine::Ref<engine::Transform> sittingPosition;
    float minStandingIdleTime = 10;
    float maxStandingIdleTime = 20;
    float outOfHomeTime = 60;
    bool isDoingActivity = false;
    bool isBusy = false;
    bool isMoving = false;
    bool canPerformAny = true;
    // Debugging: the next choice takes the fixed roll of `_state`, then the switch clears.
    bool debugState = false;
    AIStates _state = AIStates::Standing;

    // Below this agent speed a walker counts as stuck.
    static constexpr float kStuckSpeed = 0.05f;
    static constexpr float kStuckWait = 5.0f;
    static constexpr float kStandUpTime = 2.0f;

    // The state a roll in [0, 100] gives: <= 60 standing, <= 80 sitting, <= 86 sleeping, else out.
    static AIStates StateForRoll(float roll);
    // The roll the debugging switch uses for a state.
    static float DebugRoll(AIStates state);
    static const char* StateName(AIStates state);

    void SetNewAIState();
    // SetNewAIState with a given roll instead of a random one (the debugging switch and tests).
    void SetNewAIState(float roll);
    void PauseAI();
    void ResumeAI();
    void StartSittingActivty();
    void StopSittingActivity();
    void SetDestinationAgain();

    // What he has chosen so far (read by the automation console and the benchmarks): every
    // choice by state, the choices that came from a free roll, and sittings straight after one.
    struct ChoiceLog {
        std::array<int, 6> all{};
        std::array<int, 6> fresh{};
        int sittingAfterSitting = 0;
    };
    const ChoiceLog& choices() const { return choices_; }

    // Seconds of a random stay: uniform in [min, max + 1].
    float RandomStay() const;

    void Start() override;
    void Update() override;

private:
    void SetDestination(engine::Transform* target);
    void ActionOnTargetReached();
    void Stand();
    void OutOfHome();
    engine::Routine Sit();
    engine::Routine StopSitting();
    engine::Routine Sleep();
    engine::Routine FixStuckedAI();
    void SetPositionRotation(engine::Transform* t);
    void SetAnimatorBool(const char* name, bool value);
    void FireReset();
    engine::Transform* RandomEntry(const std::vector<engine::Ref<engine::Transform>>& list, const char* what) const;

    engine::Ref<engine::Transform> destination_;
    ChoiceLog choices_;
    bool hasChosen_ = false;
};

}  // namespace game
