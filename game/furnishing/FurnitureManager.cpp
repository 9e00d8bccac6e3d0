/*
 * Turns the touch input's long-press reports into a filling ring and, once a press completes, into
 * a switch to the furniture panel's mode. The input is looked for on enabling and then every 60th
 * frame until the three subscriptions (progress, finger up, drag start) are made. Progress reports
 * within the counting range, and completed ones, cast a ray that also records the piece hit in
 * currentChangeableFurniture, where the panel picks it up when it starts. isFirstTouch says that
 * the ring has still to be placed for this press, so the input handlers set it again whenever they
 * hide the ring.
 */
#include "game/furnishing/FurnitureManager.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInputController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/furnishing/ChangeableFurniture.h"
#include "game/furnishing/FurnitureUIManager.h"
#include "game/stats/UserPrefs.h"

namespace game {

void FurnitureManager::Awake() { Instance = this; }

void FurnitureManager::OnDestroy() {
    Unsubscribe();
    // If a newer manager has taken the slot, destroying this one must leave that entry alone.
    if (Instance.Get() == this) Instance = nullptr;
}

void FurnitureManager::OnEnable() { FindInput(); }

void FurnitureManager::OnDisable() {
    Unsubscribe();
    HideRing();
}

void FurnitureManager::Update() {
    // The input may come after this manager; look again now and then (a scene search).
    if (!subscribed_ && engine::Time::frameCount() % 60 == 0) FindInput();
}

void FurnitureManager::FindInput() {
    if (subscribed_ && !input) subscribed_ = false;
    if (!input) {
        if (Reference* ref = Reference::Instance.Get())
            if (engine::GameObject* cam = ref->MainCamera.Get())
                input = cam->GetComponent<engine::TouchInputController>();
        if (!input)
            if (engine::World* w = engine::World::Current())
                input = w->FindObjectOfType<engine::TouchInputController>();
    }
    engine::TouchInputController* in = input.Get();
    // A second pass while subscribed would register the handlers twice, and a disabled manager
    // must not subscribe, since its OnDisable has already run.
    if (!in || subscribed_ || !isActiveAndEnabled()) return;
    // The handlers capture a bare `this`, so the tokens must be kept: Unsubscribe needs them to
    // detach the handlers before the manager goes away.
    progressToken_ = in->onLongPressProgress.Subscribe([this](float p, glm::vec2 at) { OnLongTapProgress(p, at); });
    upToken_ = in->onFingerUp.Subscribe([this](glm::vec2 at) { OnFingerUp(at); });
    dragToken_ = in->onDragStart.Subscribe([this](glm::vec2 at) { OnDragStart(at); });
    subscribed_ = true;
}

void FurnitureManager::Unsubscribe() {
    // OnDisable and OnDestroy both come here; the flag turns the second call into a no-op, so old
    // tokens aren't handed back twice.
    if (!subscribed_) return;
    if (engine::TouchInputController* in = input.Get()) {
        in->onLongPressProgress.Unsubscribe(progressToken_);
        in->onFingerUp.Unsubscribe(upToken_);
        in->onDragStart.Unsubscribe(dragToken_);
    }
    subscribed_ = false;
}

void FurnitureManager::HideRing() {
    // The filler is a child of the ring, so switching off the parent hides both.
    if (engine::Image* filler = furnitureLoadingFiller.Get())
        if (engine::Transform* ring = filler->transform()->parent()) ring->gameObject()->SetActive(false);
}

void FurnitureManager::PlaceRing(glm::vec2 screen) {
    engine::Image* filler = furnitureLoadingFiller.Get();
    engine::Transform* ringTransform = filler ? filler->transform()->parent() : nullptr;
    auto* ring = ringTransform ? engine::RectTransform::Cast(ringTransform) : nullptr;
    auto* parent = ring && ring->parent() ? engine::RectTransform::Cast(ring->parent()) : nullptr;
    if (!ring) return;
    if (parent) {
        // The finger's point in the parent's units, measured from the ring's anchor, then raised.
        const glm::vec2 local = parent->ScreenToLocal(screen);
        const engine::Rect r = parent->rect();
        // anchoredPosition counts from the anchor, not from the parent's corner, so the anchor's
        // own place is worked out to be taken off. Reading anchorMin alone is enough while the
        // ring is anchored to a single point.
        const glm::vec2 anchor = r.min() + (r.max() - r.min()) * ring->anchorMin;
        // Y grows downwards, so subtracting raises. With the anchor at (0, 0), a finger at local
        // (300, 400) puts the ring at (300, 300).
        ring->anchoredPosition = local - anchor - glm::vec2(0, kRingRaise);
    }
    ring->gameObject()->SetActive(true);
}

void FurnitureManager::OnLongTapProgress(float progress, glm::vec2 position) {
    if (IsPlayerBusy() && UserPrefs::isTutorialFinished) return;
    // Only the house's own view opens a panel: not a second one over an open panel, nor one
    // under a menu or a dialog that covers the house.
    const GameManager* gm = GameManager::Instance.Get();
    // The panel holds its slot until it is destroyed, so presses stay ignored while its camera is
    // still flying back.
    if (FurnitureUIManager::Instance.Get() || (gm && gm->currentState != GameState::GAMEPLAY)) {
        HideRing();
        isFirstTouch = true;
        return;
    }
    const glm::vec2 pointer = engine::Input::mousePosition();
    // The range is tested first, so no ray is cast for early reports. Both ends are excluded: 0.3
    // doesn't count, 0.5 does over a usable piece, and 1.0 is left to the last block.
    const bool counts = progress > kMinProgress && progress < 1.0f && DetectFurniture(pointer, progress);
    if (counts) {
        // If the pointer strays off the piece the else branch resets the flag, so returning to one
        // places the ring afresh at the position reported then.
        if (isFirstTouch) {
            isFirstTouch = false;
            PlaceRing(position);
        }
        if (engine::Image* filler = furnitureLoadingFiller.Get()) filler->fillAmount = progress;
    } else {
        HideRing();
        isFirstTouch = true;
    }
    if (progress >= 1.0f) {
        HideRing();
        isFirstTouch = true;
        // The range test above skipped this report, so the ray is cast once here, and this call is
        // the one that enters the furniture mode.
        DetectFurniture(pointer, progress);
    }
}

void FurnitureManager::OnFingerUp(glm::vec2) {
    HideRing();
    isFirstTouch = true;
}

void FurnitureManager::OnDragStart(glm::vec2) {
    HideRing();
    isFirstTouch = true;
}

bool FurnitureManager::DetectFurniture(glm::vec2 position, float progress) {
    Reference* ref = Reach(Reference::Instance);
    engine::GameObject* camObject =
        ref ? (UserPrefs::isTutorialFinished ? ref->MainCamera.Get() : ref->TutorialCamera.Get()) : nullptr;
    auto* cam = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;
    if (!cam) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(position), &hit, kRayLength, changeableFurnitureLayer))
        return false;
    engine::GameObject* hitObject = hit.gameObject();
    ChangeableFurniture* piece = hitObject ? hitObject->GetComponent<ChangeableFurniture>() : nullptr;
    if (!piece) return false;
    // Recorded before the usable test, so it may hold a piece the tutorial refuses. The mode is
    // entered further down in this same call, so the panel still finds the piece that was pressed.
    currentChangeableFurniture = piece;
    const bool usable =
        UserPrefs::isTutorialFinished || piece->furnitureType == ChangeableFurniture::FurnitureType::CoffeeTableLounge;
    if (progress < 1.0f) return usable;
    if (!usable) return false;
    EnterMode(GameState::FURNITUREUIMANAGER);
    return true;
}

}  // namespace game
