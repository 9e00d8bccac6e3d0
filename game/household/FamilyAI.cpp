/*
 * Runs a cycle of choosing, walking, staying and choosing again. SetNewAIState turns a roll into
 * currentAIState and hands a place to SetDestination, Update drives the walk, and
 * ActionOnTargetReached begins the stay, whose timer or routine ends in SetNewAIState. The agent
 * steers while he walks and the obstacle takes over while he stays, so one is switched off before
 * the other comes on. isBusy blocks choices, destinations and Update, while canPerformAny decides
 * whether the next roll counts or standing is forced.
 */
#include "game/household/FamilyAI.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace game {

// The bounds are inclusive and tested in rising order, so 80 still sits and 80.5 sleeps.
// BookReading and BusyInActivity come from no roll.
FamilyAI::AIStates FamilyAI::StateForRoll(float roll) {
    if (roll <= 60) return AIStates::Standing;
    if (roll <= 80) return AIStates::Sitting;
    if (roll <= 86) return AIStates::Sleeping;
    return AIStates::OutOfHome;
}

// The four rolls lie inside the bands of StateForRoll; 80 is the very top of sitting, so lowering
// that bound needs a new value here. Other states get 0, which means standing.
float FamilyAI::DebugRoll(AIStates state) {
    switch (state) {
        case AIStates::Standing: return 50;
        case AIStates::Sitting: return 80;
        case AIStates::Sleeping: return 83;
        case AIStates::OutOfHome: return 99;
        default: return 0;
    }
}

const char* FamilyAI::StateName(AIStates state) {
    switch (state) {
        case AIStates::Standing: return "Standing";
        case AIStates::Sitting: return "Sitting";
        case AIStates::Sleeping: return "Sleeping";
        case AIStates::BookReading: return "BookReading";
        case AIStates::OutOfHome: return "OutOfHome";
        case AIStates::BusyInActivity: return "BusyInActivity";
    }
    return "Unknown";
}

void FamilyAI::Start() {
    if (!_navMeshAgent) _navMeshAgent = GetComponentInChildren<engine::NavMeshAgent>();
    if (!_thirdPersonCharacter) _thirdPersonCharacter = GetComponent<engine::ThirdPersonCharacter>();
    if (!_animator) _animator = GetComponent<engine::Animator>();
    if (!_obstacle) _obstacle = GetComponent<engine::NavMeshObstacle>();
    SetNewAIState();
}

// With the default 10 and 20 a stay lasts from 10 to 21 seconds.
float FamilyAI::RandomStay() const { return engine::Random::Range(minStandingIdleTime, maxStandingIdleTime + 1); }

engine::Transform* FamilyAI::RandomEntry(const std::vector<engine::Ref<engine::Transform>>& list,
                                         const char* what) const {
    if (list.empty()) {
        engine::Log::Error(engine::Log::Cat(gameObject()->name, ": no ", what, " places"));
        return nullptr;
    }
    // The index relies on the integer Range leaving out its upper end: three entries must give 0,
    // 1 or 2.
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].Get();
}

void FamilyAI::SetNewAIState() {
    if (isBusy) return;
    float roll = engine::Random::Range(0.0f, 100.0f);
    if (debugState) {
        roll = DebugRoll(_state);
        debugState = false;
    }
    SetNewAIState(roll);
}

void FamilyAI::SetNewAIState(float roll) {
    if (isBusy) return;
    // Read before canPerformAny is rewritten below, so that a forced standing stays out of the
    // fresh counts.
    const bool fresh = canPerformAny;
    // A roll of 70 seats him and clears canPerformAny; a following 90 is then replaced by 5, which
    // maps to standing and sets the flag again.
    if (!canPerformAny) roll = 5;
    const AIStates previous = currentAIState;
    currentAIState = StateForRoll(roll);
    const auto index = static_cast<std::size_t>(currentAIState);
    ++choices_.all[index];
    if (fresh) ++choices_.fresh[index];
    // hasChosen_ keeps the first choice from being compared with the starting value of
    // currentAIState, which no roll picked.
    if (hasChosen_ && previous == AIStates::Sitting && currentAIState == AIStates::Sitting)
        ++choices_.sittingAfterSitting;
    hasChosen_ = true;
    canPerformAny = currentAIState == AIStates::Standing;
    switch (currentAIState) {
        case AIStates::Standing: SetDestination(RandomEntry(randomStandingPositions, "standing")); break;
        case AIStates::Sitting: SetDestination(sittingPosition.Get()); break;
        case AIStates::Sleeping: SetDestination(sleepingPosition.Get()); break;
        case AIStates::OutOfHome: SetDestination(RandomEntry(randomOutsidePositions, "outside")); break;
        default: break;
    }
}

void FamilyAI::SetDestination(engine::Transform* target) {
    if (isBusy) return;
    if (!target) {
        engine::Log::Error(engine::Log::Cat(gameObject()->name, ": no place for ", StateName(currentAIState)));
        return;
    }
    destination_ = target;
    if (engine::NavMeshObstacle* o = _obstacle.Get()) o->SetEnabled(false);
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent) return;
    // Arrival switched the agent off, so it has to be on again before it is given a destination.
    agent->SetEnabled(true);
    if (agent->isActiveAndEnabled()) agent->SetDestination(target->position());
    agent->isStopped = false;
    isMoving = true;
}

void FamilyAI::SetDestinationAgain() {
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (agent && agent->isActiveAndEnabled()) agent->SetDestination(agent->destination());
}

void FamilyAI::Update() {
    if (isBusy) return;
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    engine::ThirdPersonCharacter* body = _thirdPersonCharacter.Get();
    // Until a path is ready the remaining distance says nothing about arrival, so he idles with a
    // zero move and tries again next frame.
    if (!isMoving || !agent || !agent->isActiveAndEnabled() || !agent->hasPath() || agent->pathPending()) {
        if (body) body->Move(glm::vec3(0.0f));
        return;
    }
    if (agent->remainingDistance() > agent->stoppingDistance) {
        if (engine::Animator* anim = _animator.Get()) agent->SetVelocity(anim->velocity());
        if (body) body->Move(agent->desiredVelocity(), false, false);
        if (glm::length(agent->velocity()) <= kStuckSpeed) StartRoutine(FixStuckedAI());
        return;
    }
    // Cleared before the arrival step so that it runs once per walk; SetDestination sets it again.
    isMoving = false;
    agent->isStopped = true;
    ActionOnTargetReached();
}

engine::Routine FamilyAI::FixStuckedAI() {
    co_await engine::WaitForSeconds(kStuckWait);
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    // The second look spares a walker who has picked up speed, and the enabled test spares one who
    // has arrived meanwhile, since arrival turns the agent off.
    if (agent && agent->enabled() && glm::length(agent->velocity()) < kStuckSpeed) SetNewAIState();
}

void FamilyAI::ActionOnTargetReached() {
    engine::Log::Info(std::string("Target Reached: ") + StateName(currentAIState));
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetEnabled(false);
    if (engine::NavMeshObstacle* o = _obstacle.Get()) o->SetEnabled(true);
    switch (currentAIState) {
        case AIStates::Standing: Stand(); break;
        case AIStates::Sitting:
            SetPositionRotation(sittingPosition.Get());
            SetAnimatorBool("Sit", true);
            // A sitting for an event starts no timer: he keeps the pose until StopSittingActivity
            // ends it.
            if (!isDoingActivity) StartRoutine(Sit());
            break;
        case AIStates::Sleeping:
            SetPositionRotation(sleepingPosition.Get());
            SetAnimatorBool("Sleep", true);
            StartRoutine(Sleep());
            break;
        case AIStates::OutOfHome: OutOfHome(); break;
        default: break;
    }
}

void FamilyAI::Stand() {
    // The name is the key by which ResumeAI and StartSittingActivty cancel a pending choice, so
    // the strings must match.
    Invoke("SetNewAIState", RandomStay(), [this] { SetNewAIState(); });
}

void FamilyAI::OutOfHome() {
    Invoke("SetNewAIState", outOfHomeTime, [this] { SetNewAIState(); });
}

engine::Routine FamilyAI::Sit() {
    co_await engine::WaitForSeconds(RandomStay());
    co_await StopSitting();
}

// Shared by the timed sitting and the end of an event. He gets kStandUpTime to leave the pose
// before a new choice sends him walking.
engine::Routine FamilyAI::StopSitting() {
    SetAnimatorBool("Sit", false);
    co_await engine::WaitForSeconds(kStandUpTime);
    SetNewAIState();
}

engine::Routine FamilyAI::Sleep() {
    co_await engine::WaitForSeconds(RandomStay());
    SetAnimatorBool("Sleep", false);
    co_await engine::WaitForSeconds(kStandUpTime);
    SetNewAIState();
}

void FamilyAI::PauseAI() {
    isBusy = true;
    // Hiding the object stops his routines; a scheduled re-choice still comes and does nothing.
    gameObject()->SetActive(false);
}

void FamilyAI::ResumeAI() {
    // Must be cleared before the choice at the end, which returns at once while it is set.
    isBusy = false;
    // The fresh choice below replaces a re-choice still scheduled from before the pause.
    CancelInvoke("SetNewAIState");
    gameObject()->SetActive(true);
    // A pause can come mid-sitting or mid-sleep, whose routines then never cleared the pose.
    SetAnimatorBool("Sit", false);
    SetAnimatorBool("Sleep", false);
    FireReset();
    SetNewAIState();
}

void FamilyAI::StartSittingActivty() {
    CancelInvoke("SetNewAIState");
    // A sitting or sleeping stay is a routine: it would stand him up from the event's seat.
    StopAllRoutines();
    SetAnimatorBool("Sleep", false);
    SetAnimatorBool("Sit", false);
    FireReset();
    // Set by hand, without a roll, because ActionOnTargetReached picks the pose from it; the
    // choice log stays untouched.
    currentAIState = AIStates::Sitting;
    // Must be set before he arrives, or the timed Sit routine would stand him up during the event.
    isDoingActivity = true;
    SetDestination(sittingPosition.Get());
    // Makes the first choice after the event a standing one.
    canPerformAny = false;
}

void FamilyAI::StopSittingActivity() {
    isDoingActivity = false;
    StartRoutine(StopSitting());
}

void FamilyAI::SetPositionRotation(engine::Transform* t) {
    if (!t) return;
    transform()->SetPosition(t->position());
    transform()->SetEulerAngles(t->eulerAngles());
}

void FamilyAI::SetAnimatorBool(const char* name, bool value) {
    engine::Animator* anim = _animator.Get();
    // The parameter is looked up first, so an animator without it is left alone.
    if (anim && anim->HasParameter(name)) anim->SetBool(name, value);
}

void FamilyAI::FireReset() {
    engine::Animator* anim = _animator.Get();
    if (anim && anim->HasParameter("Reset")) anim->SetTrigger("Reset");
}

}  // namespace game
