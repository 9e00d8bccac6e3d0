/*
 * Every frame the agent is sent to wherever the target marker stands, and the velocity it wants is
 * passed to the character body, which does the moving and turning. Taps and coded walks therefore
 * only shift the marker and leave the rest to Update. A coded walk also starts a routine that
 * waits for arrival and then runs the callback. The touch input is looked up when she is enabled
 * and again from Update until found, and its click subscription ends when she is disabled.
 */
#include "game/character/PlayerAIController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInputController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/character/EffectCopy.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/stats/UserPrefs.h"

namespace game {

void PlayerAIController::Awake() {
    if (!Instance) Instance = this;
    // The busy flag belongs here: every reader of the seam asks this controller.
    engine::Ref<PlayerAIController> self(this);
    // Captures a handle instead of `this`: once it no longer yields a controller, the answer is
    // false.
    Seams::isPlayerBusy = [self] {
        if (PlayerAIController* p = self.Get()) return p->isBusy_;
        return false;
    };
}

void PlayerAIController::OnDestroy() {
    Unsubscribe();
    if (Instance.Get() == this) {
        Instance = nullptr;
        Seams::isPlayerBusy = nullptr;
    }
}

void PlayerAIController::OnEnable() { FindInput(); }

void PlayerAIController::OnDisable() { Unsubscribe(); }

void PlayerAIController::Start() {
    // Only references left unset are filled in; the agent may also sit on a child object.
    if (!agent) agent = GetComponentInChildren<engine::NavMeshAgent>();
    if (!character) character = GetComponent<engine::ThirdPersonCharacter>();
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::NavMeshAgent* a = agent.Get()) {
        // The body turns from the character controller; the agent only carries her along.
        a->updateRotation = false;
        a->updatePosition = true;
    }
    if (UserPrefs::isTutorialFinished) {
        if (engine::Transform* home = defaultPosition.Get()) {
            PlaceAt(home->position());  // the scene's opening view stays as it is
            // The marker must move with her, or the next Update would walk her back to its old
            // place.
            if (engine::Transform* t = target.Get()) t->SetPosition(home->position());
        }
    }
}

void PlayerAIController::SetPlayerBusy(bool busy) {
    isBusy_ = busy;
    Seams::SetHudInteractable(!busy);
}

bool PlayerAIController::AgentUsable() const {
    engine::NavMeshAgent* a = agent.Get();
    return a && a->isActiveAndEnabled();
}

void PlayerAIController::Update() {
    // The touch input may come later than she does; a search of the whole scene is costly, so
    // it is retried about once a second.
    if (!_input && engine::Time::frameCount() % 60 == 0) FindInput();
    engine::ThirdPersonCharacter* body = character.Get();
    if (AgentUsable()) {
        engine::NavMeshAgent* a = agent.Get();
        if (engine::Transform* t = target.Get()) a->SetDestination(t->position());
        if (a->remainingDistance() > a->stoppingDistance) {
            // While the upper-body mask is active, the agent keeps its own velocity instead of
            // taking the animator's.
            if (!isMaskingActive)
                if (engine::Animator* anim = animator.Get()) a->SetVelocity(anim->velocity());
            if (body) body->Move(a->desiredVelocity(), false, false);
            return;
        }
    }
    // Reached when the agent is unusable or within its stopping distance; the zero move tells the
    // body to stand.
    if (body) body->Move(glm::vec3(0.0f), false, false);
}

void PlayerAIController::SetPlayerTargetPosition(glm::vec3 position) {
    if (engine::Transform* t = target.Get()) t->SetPosition(position);
}

void PlayerAIController::SetPlayerTargetPosition(glm::vec3 position, std::function<void()> onReach, bool willSpawn) {
    if (willSpawn) SpawnPlayerAtPosition(position);
    SetPlayerTargetPosition(position);
    OnReach = std::move(onReach);
    // The old wait must end first: both routines would take the same OnReach, so a stale one could
    // fire the new callback. The overload with only a position leaves a pending wait running,
    // which then completes at the new point.
    StopAllRoutines();
    walk_ = StartRoutine(WaitForArrival());
}

bool PlayerAIController::Arrived() const {
    if (!AgentUsable()) return false;
    engine::NavMeshAgent* a = agent.Get();
    // While a path is pending, the remaining distance does not yet describe the new target. The
    // comparison is the opposite of the one in Update: with a stopping distance of 0.5, 0.6 keeps
    // her walking and 0.4 counts as arrived.
    return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
}

engine::Routine PlayerAIController::WaitForArrival() {
    // The marker reaches the agent only in Update, so a test made at once could pass on the
    // previous walk's distance.
    co_await engine::WaitForSeconds(kArrivalGrace);
    co_await engine::WaitUntil([this] { return Arrived(); });
    // The callback may start the next coded walk, which replaces this one: take it first.
    std::function<void()> reached = std::move(OnReach);
    OnReach = nullptr;
    if (reached) reached();
}

void PlayerAIController::SpawnPlayerAtPosition(glm::vec3 position) {
    if (Reference* ref = Reach(Reference::Instance))
        if (engine::GameObject* cam = ref->MainCamera.Get())
            if (auto* touch = cam->GetComponent<engine::TouchCamera>()) touch->FocusOn(position);
    PlaceAt(position);
}

void PlayerAIController::PlaceAt(glm::vec3 position) {
    // Off and on again, so that the agent stands on the mesh at the new place with no old path.
    engine::NavMeshAgent* a = agent.Get();
    // An agent that was already disabled stays disabled after the move.
    const bool wasEnabled = a && a->enabled();
    if (a) a->SetEnabled(false);
    transform()->SetPosition(position);
    if (a && wasEnabled) a->SetEnabled(true);
}

void PlayerAIController::ChangeTargetParent(engine::Transform* parent) {
    engine::Transform* t = target.Get();
    if (!t) return;
    if (parent) {
        t->SetParent(parent, false);
        // The marker sits on the parent's origin and moves with it, so she follows a moving
        // parent.
        t->SetLocalPosition(glm::vec3(0.0f));
    } else {
        t->SetParent(nullptr, true);
    }
}

void PlayerAIController::SetTarget(engine::Transform* newTarget) { target = newTarget; }

// Straight-line floor distance, not path length: an offset of (3, 5, 4) gives 5 because the height
// is dropped. Without a target it is 0, which a caller can't tell from standing on the marker.
float PlayerAIController::RemainingDistance() const {
    engine::Transform* t = target.Get();
    if (!t) return 0.0f;
    glm::vec3 d = t->position() - transform()->position();
    d.y = 0.0f;
    return glm::length(d);
}

// Tries the referenced camera object's Camera, then its TouchCamera, then the engine's main
// camera. When none exists it returns false and leaves `ray` unset.
bool PlayerAIController::TapRay(glm::vec2 screenPoint, engine::Ray& ray) const {
    engine::GameObject* camObject = nullptr;
    if (Reference* ref = Reach(Reference::Instance)) camObject = ref->MainCamera.Get();
    if (camObject) {
        if (auto* cam = camObject->GetComponent<engine::Camera>()) {
            ray = cam->ScreenPointToRay(screenPoint);
            return true;
        }
        if (auto* touch = camObject->GetComponent<engine::TouchCamera>()) {
            ray = touch->ScreenRay(screenPoint);
            return true;
        }
    }
    if (engine::Camera* cam = engine::Camera::main()) {
        ray = cam->ScreenPointToRay(screenPoint);
        return true;
    }
    return false;
}

void PlayerAIController::OnClick(glm::vec2 screenPoint, bool isDoubleClick, bool isLongTap) {
    if (!UserPrefs::isTutorialFinished || isDoubleClick || isLongTap) return;
    MovePlayerToMousePosition(screenPoint);
}

void PlayerAIController::MovePlayerToMousePosition(glm::vec2 screenPoint) {
    // Busy blocks taps only; coded walks set the marker directly and still go through.
    if (isBusy_) return;
    engine::Ray ray;
    if (!TapRay(screenPoint, ray)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, &hit, kTapRayLength, layerMask)) return;
    SetPlayerTargetPosition(hit.point);
    if (Reference* ref = Reach(Reference::Instance)) {
        // The quarter turn about x points the effect's z axis straight up, and the 0.1 lift below
        // keeps it clear of the floor surface.
        const glm::quat flat = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
        CopyEffect(ref->GroundTapEffect.Get(), hit.point + glm::vec3(0, 0.1f, 0), flat);
    }
}

void PlayerAIController::FindInput() {
    if (subscribed_ && !_input) subscribed_ = false;  // the controller went away with our token
    if (!_input) {
        engine::World* w = engine::World::Current();
        if (Reference* ref = Reach(Reference::Instance))
            if (engine::GameObject* cam = ref->MainCamera.Get()) {
                if (auto* touch = cam->GetComponent<engine::TouchCamera>(); touch && touch->input())
                    _input = touch->input();
                else if (auto* own = cam->GetComponent<engine::TouchInputController>()) _input = own;
            }
        if (!_input && w) _input = w->FindObjectOfType<engine::TouchInputController>();
    }
    engine::TouchInputController* in = _input.Get();
    // Guards against a double subscription. _input survives a disable, so the next OnEnable
    // subscribes again without a new search.
    if (!in || subscribed_ || !isActiveAndEnabled()) return;
    clickToken_ =
        in->onClick.Subscribe([this](glm::vec2 p, bool isDouble, bool isLong) { OnClick(p, isDouble, isLong); });
    subscribed_ = true;
}

void PlayerAIController::Unsubscribe() {
    if (!subscribed_) return;
    if (engine::TouchInputController* in = _input.Get()) in->onClick.Unsubscribe(clickToken_);
    subscribed_ = false;
}

}  // namespace game
