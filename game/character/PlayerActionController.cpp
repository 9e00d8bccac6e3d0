/*
 * Acts out activities on the player character. The launcher's start event marks her busy, stores
 * the action and walks her through its positions; reaching the last one raises the action's event
 * and may schedule a walk back. The end event frees her and may show the heal effect, still
 * reading the stored action. Apart from that, a table maps action names arriving through a seam to
 * the methods that perform them. Movement goes through the navigation controller on the same
 * object if there is one, otherwise through the agent, otherwise by a direct jump.
 */
#include "game/character/PlayerActionController.h"

#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInputController.h"
#include "engine/physics/Collider.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityActions.h"
#include "game/character/PlayerAIController.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/core/UtilityClass.h"

#if __has_include("engine/nav/NavMeshAgent.h")
#include "engine/nav/NavMeshAgent.h"
// Decided at compile time. The Agent alias exists only when this is 1, so each use of it has to
// stay inside an #if.
#define HW_HAS_NAV 1
#else
#define HW_HAS_NAV 0
#endif

namespace game {
namespace {
// Built from the navigation module when it is part of the build; the walk teleports otherwise.
#if HW_HAS_NAV
using Agent = engine::NavMeshAgent;
#endif
}  // namespace

void PlayerActionController::Awake() {
    // The newest controller takes over the registration. The seam looks Instance up on each call,
    // so it follows such a change and does nothing when none is registered.
    Instance = this;
    Seams::callPlayerAction = [](const std::string& actionName) {
        if (PlayerActionController* player = Instance.Get()) player->CheckActionReach(actionName);
    };
}

void PlayerActionController::OnDestroy() {
    // A controller that has been replaced must not clear the registration of its successor.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    Seams::callPlayerAction = nullptr;
}

void PlayerActionController::OnEnable() {
    // A second subscription would overwrite the tokens and leave the first one impossible to
    // remove.
    if (subscribed_) return;
    // Only the registered controller (the last one created: the mother's) acts out the actions.
    startToken_ = ActivityActionManager::onActionStart.Subscribe([this](const ActivityActions* a) {
        if (Instance.Get() == this) OnActionStart(a);
    });
    endToken_ = ActivityActionManager::onActionEnd.Subscribe([this](const ActivityActions* a) {
        if (Instance.Get() == this) OnActionEnd(a);
    });
    subscribed_ = true;
    // A fallback for when nobody has claimed the seam. PlayerAIController::Awake sets it without
    // asking, so that controller's flag wins whichever of the two comes first.
    if (!Seams::isPlayerBusy) {
        engine::Ref<PlayerActionController> self(this);
        Seams::isPlayerBusy = [self] { return self && self->playerBusy; };
    }
}

void PlayerActionController::OnDisable() {
    if (!subscribed_) return;
    ActivityActionManager::onActionStart.Unsubscribe(startToken_);
    ActivityActionManager::onActionEnd.Unsubscribe(endToken_);
    subscribed_ = false;
}

// Names that only prepare an activity: "kidtosleepstart" is one, while "kidtosleep", which starts
// the sleeping itself, is not.
bool PlayerActionController::IsSetUpAction(const std::string& ActionName) {
    return ActionName == "kidtosleepstart" || ActionName == "SelectNeighbour" || ActionName == "ArrangeCelebrations";
}

void PlayerActionController::CheckActionReach(const std::string& ActionName) {
    using Act = void (*)(PlayerActionController&);
    // Built once, on the first call. The lambdas capture nothing, which lets them convert to plain
    // function pointers; the controller is passed in instead.
    static const std::map<std::string, Act> table = {
        {"CleanHouse", [](PlayerActionController& p) { p.CleanHouse(); }},
        {"Gardening", [](PlayerActionController& p) { p.Gardening(); }},
        {"CoffeeCup", [](PlayerActionController& p) { p.CoffeeCup(); }},
        {"sleep", [](PlayerActionController& p) { p.Sleep(); }},
        {"Readbook", [](PlayerActionController& p) { p.ReadBook(); }},
        {"Shower", [](PlayerActionController& p) { p.TakeShower(); }},
        {"kidtosleepstart", [](PlayerActionController& p) { p.PutKidToSleep(); }},
        {"kidtosleep", [](PlayerActionController& p) { p.StartSleepingActivity(); }},
        {"SelectNeighbour", [](PlayerActionController& p) { p.SelectNeighbour(); }},
        {"chatneighbours", [](PlayerActionController& p) { p.ChatWithNeighbour(); }},
        {"phonecall", [](PlayerActionController& p) { p.StartRoutine(p.CallAFriend(kCallTime)); }},
        {"ArrangeCelebrations", [](PlayerActionController& p) { p.ArrangeCelebrations(); }},
        {"StartCelebration", [](PlayerActionController& p) { p.StartCelebration(); }},
    };
    // Exact names only: a name in another letter case has nothing to act, and the game never
    // waits for a choreography that does not exist.
    const auto it = table.find(ActionName);
    // For example, "cleanhouse" does not match "CleanHouse" and ends in the timed completion.
    if (it == table.end()) {
        CompleteAfter(kUnactedCompletionDelay);
        return;
    }
    it->second(*this);
}

void PlayerActionController::CompleteAfter(float delay) {
    if (ActivityActionManager* launcher = Reach(ActivityActionManager::Instance)) launcher->MarkActivityComplete(delay);
}

// Prefers the controller on this object over the registered one. The result may be null, so
// callers test it.
PlayerAIController* PlayerActionController::Navigation() const {
    if (auto* own = GetComponent<PlayerAIController>()) return own;
    return PlayerAIController::Instance;
}

void PlayerActionController::SetPlayerBusy(bool busy) {
    // The local copy serves the fallback seam set in OnEnable; the navigation controller keeps its
    // own flag and also switches the HUD.
    playerBusy = busy;
    if (PlayerAIController* ai = Navigation()) ai->SetPlayerBusy(busy);
}

void PlayerActionController::OnActionStart(const ActivityActions* action) {
    SetPlayerBusy(true);
    // Must be set before the walk starts, because MovePlayerAtPath takes its action from here.
    currentAction = action;
    if (action && action->movePlayerToTarget) {
        // Two walks at once would both advance positionIndex and skip points.
        if (walk_.IsValid()) StopRoutine(walk_);
        walk_ = StartRoutine(MovePlayerAtPath(action->GetAllPositions()));
    }
}

void PlayerActionController::SetTarget(glm::vec3 position) {
    // PlayerAIController::Update sends its agent to the marker every frame, so a destination set
    // directly on the agent would be overwritten; the marker is moved instead. A controller on
    // another object steers another body and is passed over.
    if (PlayerAIController* ai = Navigation(); ai && ai->gameObject() == gameObject()) {
        ai->SetPlayerTargetPosition(position);
        return;
    }
#if HW_HAS_NAV
    if (Agent* agent = GetComponent<Agent>(); agent && agent->enabled()) {
        agent->isStopped = false;
        // A point off the mesh would leave her standing for ever: she steps there instead.
        if (agent->SetDestination(position)) return;
        agent->Warp(position);
        return;
    }
#endif
    // Without a usable agent she jumps to the point, and Arrived then reports true at once.
    transform()->SetPosition(position);
}

bool PlayerActionController::Arrived(float within) const {
#if HW_HAS_NAV
    if (Agent* agent = GetComponent<Agent>(); agent && agent->enabled())
        return !agent->pathPending() && agent->remainingDistance() <= within;
#endif
    (void)within;
    return true;
}

// The positions are taken by value so that the coroutine owns them across its waits; a reference
// to the caller's temporary would dangle.
engine::Routine PlayerActionController::MovePlayerAtPath(std::vector<glm::vec3> allPositions) {
    const ActivityActions* action = currentAction;
    if (!action) co_return;
    // Actions that call her back skip the first entry: of three positions she walks to the second
    // and third.
    positionIndex = action->callBackToStartPosition ? 1 : 0;
    if (engine::Transform* start = action->activityStartPosition.Get()) {
        if (Reference* ref = Reach(Reference::Instance))
            if (engine::GameObject* cam = ref->MainCamera.Get())
                if (auto* touch = cam->GetComponent<engine::TouchCamera>()) touch->FocusOn(start);
#if HW_HAS_NAV
        if (Agent* agent = GetComponent<Agent>()) {
            // The agent is switched off before the jump so that it can't pull her back to its own
            // position.
            agent->isStopped = true;
            agent->SetEnabled(false);
        }
#endif
        UtilityClass::CopyTransform(transform(), start);
    }
#if HW_HAS_NAV
    if (Agent* agent = GetComponent<Agent>()) {
        // Runs even without a start position, so an agent that was disabled before is on for the
        // walk.
        agent->SetEnabled(true);
        agent->isStopped = false;
    }
#endif
    while (positionIndex < static_cast<std::int32_t>(allPositions.size())) {
        SetTarget(allPositions[static_cast<std::size_t>(positionIndex)]);
        // Gives the new target time to reach the agent; tested at once, the finished leg's
        // distance could pass as arrival and skip a point.
        co_await engine::WaitForSeconds(0.5f);
#if HW_HAS_NAV
        float stopping = 0.05f;
        // The lower bound matters for a stopping distance of 0, which she might never meet
        // exactly: 0 becomes 0.05, while 0.3 stays 0.3.
        if (Agent* agent = GetComponent<Agent>()) stopping = std::max(agent->stoppingDistance, 0.05f);
#else
        const float stopping = 0.05f;
#endif
        co_await engine::WaitUntil([this, stopping] { return Arrived(stopping); });
        ++positionIndex;
    }
    OnReachAtDestination();
}

void PlayerActionController::OnReachAtDestination() {
    const ActivityActions* action = currentAction;
    if (!action) return;
    // Without autoCallAfterDelay only the event is raised, and she stays until something else
    // moves her. An empty position list gets here straight away.
    if (action->callBackToStartPosition && action->autoCallAfterDelay) StartRoutine(CallBackPlayer());
    Raise(action->onReachedDestination);
}

engine::Routine PlayerActionController::CallBackPlayer() {
    const ActivityActions* action = currentAction;
    if (!action) co_return;
    co_await engine::WaitForSeconds(action->callBackDelay);
    SetTarget(action->GetCallBackPosition());
    co_await engine::WaitForSeconds(0.5f);
    // Looser than most outward legs need: 0.8 units away counts as back, 1.2 does not.
    co_await engine::WaitUntil([this] { return Arrived(0.999f); });
    CallBackReached();
}

void PlayerActionController::CallBackReached() {
    if (currentAction && currentAction->callBackToStartPosition) Raise(currentAction->onCallBackReach);
}

void PlayerActionController::OnActionEnd(const ActivityActions* /*ignored: the launcher passes none*/) {
    SetPlayerBusy(false);
    if (!currentAction || !currentAction->showHealEffectOnPlayer) return;
    if (currentAction->healEffectActiveDelay == 0) {
        EnableHealEffect();
        return;
    }
    // Replaces a call still pending from an earlier action, so the effect comes once, timed from
    // the latest end.
    CancelInvoke("EnableHealEffect");
    Invoke("EnableHealEffect", currentAction->healEffectActiveDelay, [this] { EnableHealEffect(); });
}

void PlayerActionController::OnPositionUpdate(glm::vec3 position) {
    // Shifts the visible mesh relative to the body, so poses can be adjusted without moving the
    // object that navigates.
    if (engine::Transform* mesh = playerMesh.Get()) mesh->SetLocalPosition(position);
}

void PlayerActionController::OnRotationUpdate(glm::vec3 rotation) {
    if (engine::Transform* mesh = playerMesh.Get()) mesh->SetLocalEulerAngles(rotation);
}

void PlayerActionController::EnableHoldedObject(ObjectName objectName, float delay) {
    StartRoutine(EnableHoldedObjectWithDelay(objectName, delay));
}

engine::Routine PlayerActionController::EnableHoldedObjectWithDelay(ObjectName objectName, float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::World* w = engine::World::Current();
    auto copy = [w](engine::GameObject* prop, engine::Transform* hand) -> engine::GameObject* {
        // A missing prop or hand gives null, which empties the slot the result is stored in.
        if (!prop || !hand) return nullptr;
        // Props are scene objects standing for the template registered under "Props/" + their
        // name; without one the hand gets a bare object of the same name.
        if (const engine::Template* tmpl = engine::Resources::Load("Props/" + prop->name))
            if (engine::GameObject* made = engine::Instantiate(tmpl, hand)) {
                made->SetActive(true);
                return made;  // held as its template shapes it
            }
        engine::GameObject* made = w->CreateObject(prop->name, hand);
        // The prop's local pose is reused relative to the hand, so its offset in the scene becomes
        // its offset in the grip.
        made->transform()->SetLocalPosition(prop->transform()->localPosition());
        made->transform()->SetLocalRotation(prop->transform()->localRotation());
        made->transform()->SetLocalScale(prop->transform()->localScale());
        return made;
    };
    // The enum value doubles as the index into propTemplates, so that list must keep the enum's
    // order. An index past its end yields null and an empty hand.
    const auto index = static_cast<std::size_t>(objectName);
    switch (objectName) {
        case ObjectName::PlantCutter:
            currentHoldedObject1 = copy(PlantCutterRight.Get(), rightHandObjectHolder.Get());
            currentHoldedObject2 = copy(PlantCutterLeft.Get(), leftHandObjectHolder.Get());
            break;
        case ObjectName::WateringCane:
            currentHoldedObject1 = copy(WateringCane.Get(), rightHandObjectHolder.Get());
            break;
        // Differs from the default case only in the hand: the book goes to the left, other listed
        // props to the right.
        case ObjectName::Book:
            currentHoldedObject1 =
                copy(index < propTemplates.size() ? propTemplates[index].Get() : nullptr, leftHandObjectHolder.Get());
            break;
        default:
            currentHoldedObject1 =
                copy(index < propTemplates.size() ? propTemplates[index].Get() : nullptr, rightHandObjectHolder.Get());
            break;
    }
}

void PlayerActionController::DisableCurrentHoldedObject(float delay) {
    StartRoutine(DisableCurrentHoldedObjectWithDelay(delay));
}

engine::Routine PlayerActionController::DisableCurrentHoldedObjectWithDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::World* w = engine::World::Current();
    // The slots are read after the delay, so what goes is whatever she holds then, not what she
    // held when the call was made.
    if (engine::GameObject* a = currentHoldedObject1.Get()) w->Destroy(a);
    if (engine::GameObject* b = currentHoldedObject2.Get()) w->Destroy(b);
}

void PlayerActionController::EnableUpperLayer() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetLayerWeight(1, 1.0f);
    // The flag stops PlayerAIController::Update from feeding the animator's velocity to the agent,
    // so it has to change together with the layer weight.
    if (PlayerAIController* ai = Navigation()) ai->isMaskingActive = true;
}

void PlayerActionController::DisableUpperLayer() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetLayerWeight(1, 0.0f);
    if (PlayerAIController* ai = Navigation()) ai->isMaskingActive = false;
}

void PlayerActionController::EnablePlayerAI() {
    navigationOff_ = false;
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
#if HW_HAS_NAV
    if (Agent* agent = GetComponent<Agent>()) agent->SetEnabled(true);
#endif
}

// Switches off collision and the agent until EnablePlayerAI. If this is the agent
// PlayerAIController drives, that controller finds it unusable and feeds the body no movement.
// MovePlayerAtPath turns the agent, but not the capsule, back on.
void PlayerActionController::DisablePlayerAI() {
    navigationOff_ = true;
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
#if HW_HAS_NAV
    if (Agent* agent = GetComponent<Agent>()) agent->SetEnabled(false);
#endif
}

// Leaves scale and agent alone, unlike PlayerAIController::PlaceAt, which switches the agent off
// around the jump.
void PlayerActionController::SetPlayerPositionRotation(engine::Transform* t) {
    if (!t) return;
    transform()->SetPosition(t->position());
    transform()->SetRotation(t->rotation());
}

void PlayerActionController::EnableHealEffect() {
    if (engine::GameObject* heal = healEffect.Get()) heal->SetActive(true);
}

}  // namespace game
