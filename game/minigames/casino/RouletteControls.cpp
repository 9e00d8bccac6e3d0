/*
 * Turns mouse input into a dragged chip and then a bet. The board's chip events only set
 * `selected`; Update does the work, making the chip on a press, moving it while it exists and, on
 * release, handing what lies under it to the board. The chip is a child of this object and lives
 * for one drag.
 */
#include "game/minigames/casino/RouletteControls.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/casino/ChipCollisionDetection.h"
#include "game/minigames/casino/RouletteMiniGameManager.h"

namespace game {

void RouletteControls::OnEnable() {
    downToken_ = RouletteMiniGameManager::onChipPointerDown.Subscribe([this] { selected = true; });
    upToken_ = RouletteMiniGameManager::onChipPointerUp.Subscribe([this] { selected = true; });
}

void RouletteControls::OnDisable() {
    // The events belong to the class, not to one board, and the handlers capture `this`, so they
    // must not stay subscribed.
    RouletteMiniGameManager::onChipPointerDown.Unsubscribe(downToken_);
    RouletteMiniGameManager::onChipPointerUp.Unsubscribe(upToken_);
    downToken_ = upToken_ = 0;
    if (engine::GameObject* held = chip.Get()) engine::World::Current()->Destroy(held);
    chip = nullptr;
    selected = false;
}

void RouletteControls::PickUp() {
    RouletteMiniGameManager* board = manager.Get();
    const engine::Template* tmpl = engine::Resources::Load(ChipTemplate);
    engine::GameObject* made = tmpl ? engine::Instantiate(tmpl, transform()) : nullptr;
    if (!made) return;
    auto* rt = engine::RectTransform::Of(made);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    rt->SetLocalScale({1, 1, 1});
    rt->sizeDelta = {RouletteMiniGameManager::chipSize, RouletteMiniGameManager::chipSize};
    if (auto* img = made->GetComponent<engine::Image>()) img->sprite = board->selectedChipSprite;
    if (auto* detector = made->GetComponent<ChipCollisionDetection>()) {
        detector->manager = board;
        detector->triggerSize = {RouletteMiniGameManager::chipSize, RouletteMiniGameManager::chipSize};
    }
    chip = made;
}

void RouletteControls::Follow() {
    auto* rt = engine::RectTransform::Of(chip.Get());
    auto* area = engine::RectTransform::Of(gameObject());
    if (!rt || !area) return;
    // Subtracting the rect's minimum measures the pointer from the {0, 0} anchor set in PickUp:
    // with a minimum of {-400, -300}, local {-100, 50} becomes {300, 350}, and the lift makes it
    // {300, 325}.
    const glm::vec2 local = area->ScreenToLocal(engine::Input::mousePosition()) - area->rect().min();
    rt->anchoredPosition = local - glm::vec2(0, lift);
}

void RouletteControls::Update() {
    RouletteMiniGameManager* board = manager.Get();
    if (!board) return;
    if (selected && engine::Input::GetMouseButtonDown(0) && board->selectedChip != 0 && !chip.Get()) PickUp();
    // Runs in the frame of the pick-up too, so a new chip leaves the corner where PickUp put it.
    if (chip.Get()) Follow();
    if (!engine::Input::GetMouseButtonUp(0)) return;
    if (engine::GameObject* held = chip.Get()) {
        std::vector<engine::GameObject*> under;
        // Read before Destroy, because the detector goes with the chip.
        if (auto* detector = held->GetComponent<ChipCollisionDetection>()) under = detector->Collected();
        engine::World::Current()->Destroy(held);
        chip = nullptr;
        board->PlaceChipOnBoard(under);
    }
    selected = false;
}

}  // namespace game
