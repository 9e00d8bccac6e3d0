// The furniture panel, the popup of the mode FURNITUREUIMANAGER: the furniture camera flies
// from the view in use to the piece's close view, a row of options shows every model with its
// lock state, pressing a row previews that model in place, a locked one is unlocked with coins,
// gems or a rewarded video, and accepting keeps an unlocked choice (saved at once). Leaving
// (accept, exit or the back key) puts the saved choice back in place and flies the camera back;
// the popup closes when the camera has arrived. The HUD is hidden while the panel is open.
// In the tutorial the exit button is hidden and arrows point at a new table and at accept.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

class ChangeableFurniture;
class FurnitureUIObjectContainer;

class FurnitureUIManager : public engine::Component {
public:
    // Set at creation (a fresh panel for every opening).
    static inline engine::ClassSlot<FurnitureUIManager> Instance;

    engine::Ref<engine::GameObject> furnitureCamera;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GameObject> acceptButton, exitButton;
    std::shared_ptr<engine::Sprite> gemIcon, coinIcon, videoIcon;
    engine::Ref<engine::GameObject> selectedSprite;  // the selection frame
    std::vector<engine::Ref<FurnitureUIObjectContainer>> fUIContainers;
    float lerpSpeed = 1.0f;
    engine::Ref<engine::GameObject> TutorialOverlay, TableTutorialGlowArrow, AcceptTutorialGlowArrow;
    engine::Ref<ChangeableFurniture> currentChangeableFurniture;
    std::int32_t currentSelectedIndex = 0;
    bool isStart = true;
    engine::Ref<engine::GameObject> currentMainCamera;
    // The piece's name over the panel.
    engine::Ref<engine::Text> title;

    // How close (metres) the camera must come back before the panel closes.
    static constexpr float kArrivedDistance = 0.1f;

    void UpdateFurniture();
    void FillUpdateUIData();
    void OnFurnitureButtonClicked(std::int32_t i);
    void OnUnlockFurnitureButtonClicked();
    void ExitFurnitureUpdate(bool isAccepted);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FlyTowards(const engine::Transform* target, float dt);
    void Close();
    std::int32_t previousIndex_ = -1;
    bool closed_ = false;
};

}  // namespace game
