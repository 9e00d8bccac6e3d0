/*
 * Runs one opening of the furniture panel, from taking over the view to handing it back. Start
 * picks up the piece and the camera in use, then UpdateFurniture swaps in the furniture camera,
 * hides the HUD and selects the saved option. While isStart holds, Update flies the camera to the
 * piece and button presses preview or unlock options. ExitFurnitureUpdate clears isStart, which
 * sends the camera back; on arrival Update restores cameras and HUD, sets closed_ and closes the
 * popup. closed_ also tells OnDestroy that nothing is left to restore.
 */
#include "game/furnishing/FurnitureUIManager.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/dialogs/PopUp.h"
#include "game/furnishing/ChangeableFurniture.h"
#include "game/furnishing/FurnitureManager.h"
#include "game/furnishing/FurnitureUIObjectContainer.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
// Not symmetrical: enabling also activates the object, while disabling turns off just the Camera
// component. The object stays active, so its other components, such as the touch input
// FurnitureManager looks for there, are not switched off with the view.
void EnableCamera(engine::GameObject* go, bool enabled) {
    if (!go) return;
    if (enabled) go->SetActive(true);
    if (auto* cam = go->GetComponent<engine::Camera>()) cam->SetEnabled(enabled);
}
}  // namespace

void FurnitureUIManager::Awake() { Instance = this; }

void FurnitureUIManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
    // A panel removed before its camera came back (a scene change) leaves the house as it found it.
    if (!closed_) {
        if (engine::GameObject* main = currentMainCamera.Get()) EnableCamera(main, true);
        if (engine::GameObject* cam = furnitureCamera.Get()) cam->SetActive(false);
        Seams::EnableHud(true);
    }
}

void FurnitureUIManager::Start() {
    Reference* ref = Reach(Reference::Instance);
    const bool tutorial = !UserPrefs::isTutorialFinished;
    // The same choice of camera as FurnitureManager makes for its ray, so the flight starts from
    // the view in which the piece was pressed.
    if (ref) currentMainCamera = tutorial ? ref->TutorialCamera.Get() : ref->MainCamera.Get();
    Show(TutorialOverlay, tutorial);
    if (ref) furnitureCamera = ref->FurnitureCamera.Get();
    if (FurnitureManager* manager = Reach(FurnitureManager::Instance))
        currentChangeableFurniture = manager->currentChangeableFurniture.Get();
    if (PopUp* popUp = GetComponent<PopUp>()) {
        engine::Ref<FurnitureUIManager> self(this);
        // The back key takes the same way out as the exit button, so the preview is undone and the
        // camera flies home before the popup closes.
        popUp->onBack = [self] {
            if (FurnitureUIManager* panel = self.Get()) panel->ExitFurnitureUpdate(false);
        };
    }
    if (!currentChangeableFurniture) {
        engine::Log::Warning("The furniture panel opened without a piece; it closes");
        // Set before closing because cameras and HUD haven't been touched yet: neither Update nor
        // OnDestroy may try to restore them.
        closed_ = true;
        Close();
        return;
    }
    UpdateFurniture();
    LogDesign("Furniture:" + currentChangeableFurniture->typeName() + ":Start");
}

void FurnitureUIManager::UpdateFurniture() {
    engine::GameObject* main = currentMainCamera.Get();
    if (engine::GameObject* cam = furnitureCamera.Get()) {
        // The pose is copied before the cameras are swapped, so the picture doesn't jump and the
        // flight begins at the current view.
        if (main) {
            cam->transform()->SetPosition(main->transform()->position());
            cam->transform()->SetRotation(main->transform()->rotation());
        }
        EnableCamera(cam, true);
    }
    EnableCamera(main, false);
    if (Reference* ref = Reach(Reference::Instance))
        if (engine::GameObject* ui = ref->UICamera.Get()) ui->SetActive(false);
    Seams::EnableHud(false);
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(true);
    if (title && currentChangeableFurniture) title->text = currentChangeableFurniture->displayName;
    FillUpdateUIData();
    currentSelectedIndex = currentChangeableFurniture->GetCurrentFurnitureIndex();
    // Goes through the press handler so that the frame, the tag, the preview and the tutorial
    // arrows are set up in one place.
    OnFurnitureButtonClicked(currentSelectedIndex);
}

void FurnitureUIManager::FillUpdateUIData() {
    ChangeableFurniture* piece = currentChangeableFurniture.Get();
    if (!piece) return;
    const std::size_t options = piece->furnitureOptions.size();
    for (std::size_t j = 0; j < fUIContainers.size(); ++j) {
        FurnitureUIObjectContainer* row = fUIContainers[j].Get();
        if (!row) continue;
        // A piece with four options leaves rows 4 and 5 hidden. Options beyond the last row are
        // not shown at all.
        if (j >= options) {
            row->gameObject()->SetActive(false);
            continue;
        }
        row->gameObject()->SetActive(true);
        const auto& option = piece->furnitureOptions[j];
        if (engine::Image* image = row->furnitureImage.Get())
            image->sprite = piece->Picture(static_cast<std::int32_t>(j));
        if (engine::Text* name = row->itemName.Get()) name->text = option.itemName;
        const bool unlocked = option.isUnlocked;
        Show(row->unlockedImage, unlocked);
        Show(row->lockedImage, !unlocked);
        Show(row->unlockButton.Get(), !unlocked);
        // The type icon, price and caption all sit on the unlock button, which was just hidden, so
        // there is nothing more to fill for an unlocked option.
        if (unlocked) {
            Show(row->description, false);
            continue;
        }
        engine::Image* icon = row->unlockTypeImage.Get();
        engine::Text* price = row->priceText.Get();
        Show(row->videoCaption, option.unlockType == UnlockType::Video);
        switch (option.unlockType) {
            // The "Watch" caption takes the price's place, so the price is hidden here and must be
            // shown again for coins and gems.
            case UnlockType::Video:
                if (icon) icon->sprite = videoIcon;
                Show(price, false);
                break;
            case UnlockType::Coins:
            case UnlockType::Gems:
                if (icon) icon->sprite = option.unlockType == UnlockType::Coins ? coinIcon : gemIcon;
                if (price) {
                    price->text = std::to_string(option.itemPrice);
                    Show(price, true);
                }
                break;
            case UnlockType::Free: break;  // left as they are
        }
    }
}

void FurnitureUIManager::OnFurnitureButtonClicked(std::int32_t i) {
    ChangeableFurniture* piece = currentChangeableFurniture.Get();
    if (!piece || !piece->HasOption(i)) return;
    PlayEffect(SoundNames::BUTTONCLICK);
    // Gives null for an index outside the rows, which covers the first selection, when
    // previousIndex_ is still -1.
    auto row = [this](std::int32_t k) -> FurnitureUIObjectContainer* {
        return k >= 0 && k < static_cast<std::int32_t>(fUIContainers.size())
                   ? fUIContainers[static_cast<std::size_t>(k)].Get()
                   : nullptr;
    };
    // The old tag is hidden before the new one is shown; in the other order, pressing the selected
    // row again would leave it without its tag.
    if (FurnitureUIObjectContainer* previous = row(previousIndex_)) Show(previous->description, false);
    currentSelectedIndex = i;
    previousIndex_ = i;
    if (FurnitureUIObjectContainer* selected = row(i)) {
        Show(selected->description, true);
        if (engine::GameObject* frame = selectedSprite.Get()) {
            // The frame sits behind the row's content, over the row's own rect.
            frame->transform()->SetParent(selected->transform(), false);
            frame->transform()->SetSiblingIndex(0);
            // The negative margins let the frame stick out 8 units on every side: a row of 186 by
            // 200 gets a frame of 202 by 216.
            if (auto* rt = engine::RectTransform::Of(frame)) rt->Stretch({-8, -8, -8, -8});
            frame->SetActive(true);
        }
    }
    // Just a preview: the saved index changes in ExitFurnitureUpdate, when the choice is accepted.
    piece->OnFurnitureItemSelected(i);
    if (!UserPrefs::isTutorialFinished) {
        Show(exitButton, false);
        // Option 0 counts as the old table: while it is selected accept stays hidden and the arrow
        // points at the next row, so the tutorial can't go on before another option is picked.
        Show(acceptButton, i != 0);
        if (acceptButton)
            if (auto* button = acceptButton->GetComponent<engine::Button>()) button->interactable = true;
        Show(TableTutorialGlowArrow, i == 0);
        Show(AcceptTutorialGlowArrow, i != 0);
    }
}

void FurnitureUIManager::OnUnlockFurnitureButtonClicked() {
    PlayEffect(SoundNames::BUTTONCLICK);
    if (ChangeableFurniture* piece = currentChangeableFurniture.Get())
        piece->OnUnlockFurnitureItem(currentSelectedIndex);
}

void FurnitureUIManager::ExitFurnitureUpdate(bool isAccepted) {
    ChangeableFurniture* piece = currentChangeableFurniture.Get();
    // isStart turns false once leaving has begun, so a second press can't save again or advance
    // the tutorial twice.
    if (!isStart || !piece) return;  // already on the way back
    PlayEffect(SoundNames::BUTTONCLICK);
    if (isAccepted) {
        if (!piece->HasOption(currentSelectedIndex)) return;
        if (!piece->furnitureOptions[static_cast<std::size_t>(currentSelectedIndex)].isUnlocked) {
            // Accepting a locked option acts as a press on its unlock button. Nothing is saved and
            // the camera stays, so the player has to accept again once it is unlocked.
            piece->OnUnlockFurnitureItem(currentSelectedIndex);  // the panel stays
            return;
        }
        piece->UpdateCurrentFurnitureIndex(currentSelectedIndex);
        if (!UserPrefs::isTutorialFinished) Seams::TutorialNext();
    }
    // Must follow the save above, because it shows whatever index is saved. With 0 saved and 2
    // previewed, exit puts 0 back, while accept has just saved 2 and keeps it.
    piece->OnFurnitureItemSelected(piece->GetCurrentFurnitureIndex());
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(false);
    isStart = false;
}

void FurnitureUIManager::FlyTowards(const engine::Transform* target, float dt) {
    engine::GameObject* cam = furnitureCamera.Get();
    if (!cam || !target) return;
    engine::Transform* t = cam->transform();
    // Covers a share of the remaining way per frame. At speed 3 and 60 frames a second k is 0.05,
    // so 10 m shrink to 0.1 m in about 90 frames, or 1.5 seconds. The clamp keeps a long frame
    // from overshooting: 0.5 s would give 1.5 and is cut to 1, landing on the target.
    const float k = std::clamp(lerpSpeed * dt, 0.0f, 1.0f);
    t->SetPosition(glm::mix(t->position(), target->position(), k));
    t->SetRotation(glm::slerp(t->rotation(), target->rotation(), k));
}

void FurnitureUIManager::Update() {
    if (closed_) return;
    const float dt = engine::Time::deltaTime();
    if (isStart) {
        ChangeableFurniture* piece = currentChangeableFurniture.Get();
        // Without a close view the target is null and the camera stays where it is; the panel
        // works all the same.
        FlyTowards(piece ? piece->cameraView.Get() : nullptr, dt);
        return;
    }
    engine::GameObject* main = currentMainCamera.Get();
    engine::GameObject* cam = furnitureCamera.Get();
    FlyTowards(main ? main->transform() : nullptr, dt);
    // The easing closes in without quite reaching the target, hence a distance and not equality.
    // With either camera gone there is no flight to wait for, and counting that as arrived keeps
    // the panel from hanging open.
    const bool arrived =
        !main || !cam || glm::distance(cam->transform()->position(), main->transform()->position()) < kArrivedDistance;
    if (!arrived) return;
    EnableCamera(main, true);
    if (Reference* ref = Reach(Reference::Instance))
        if (engine::GameObject* ui = ref->UICamera.Get()) ui->SetActive(true);
    if (cam) cam->SetActive(false);
    Seams::EnableHud(true);
    // Set before Close so that later updates stop at the top and OnDestroy doesn't hand the view
    // back a second time.
    closed_ = true;
    Close();
}

void FurnitureUIManager::Close() {
    // With a PopUp the closing goes through its own close action; destroying the object directly
    // is the fallback for a panel without one.
    if (PopUp* popUp = GetComponent<PopUp>()) popUp->OnButtonPress(ButtonClickAction::Close);
    else engine::World::Current()->Destroy(gameObject());
}

}  // namespace game
