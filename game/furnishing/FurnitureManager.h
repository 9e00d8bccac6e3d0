// Finds the piece of furniture under a long press. While the finger is held a ring fills under
// it (placed once, at the first report that counts, and not following the finger); when the press
// completes on a usable piece the furniture panel opens for it. A piece is found by a ray through
// the finger on the furniture layer, from the main camera, or the tutorial camera during the
// tutorial. While the mother is busy presses are ignored, except in the tutorial, where only the
// living room's coffee table answers; so are presses while a panel is open or the game is in
// another mode than GAMEPLAY (a menu or dialog covers the house). Lifting or dragging the finger
// hides the ring.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class TouchInputController;
}

namespace game {

class ChangeableFurniture;

class FurnitureManager : public engine::Component {
public:
    // The last one created wins.
    static inline engine::ClassSlot<FurnitureManager> Instance;

    // Where the ray may hit: a layer mask (bit n for layer n).
    int changeableFurnitureLayer = -1;
    engine::Ref<ChangeableFurniture> currentChangeableFurniture;
    bool isFirstTouch = true;
    // The touch camera package's input (found on first use) and the HUD's long-press ring.
    engine::Ref<engine::TouchInputController> input;
    engine::Ref<engine::Image> furnitureLoadingFiller;

    static constexpr float kMinProgress = 0.3f;
    static constexpr float kRayLength = 1000.0f;
    // The ring stands this many canvas units above the finger.
    static constexpr float kRingRaise = 100.0f;

    bool DetectFurniture(glm::vec2 position, float progress);
    void OnLongTapProgress(float progress, glm::vec2 position);
    void OnFingerUp(glm::vec2 position);
    void OnDragStart(glm::vec2 position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindInput();
    void Unsubscribe();
    void HideRing();
    void PlaceRing(glm::vec2 screen);

    engine::EventToken progressToken_ = 0, upToken_ = 0, dragToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
