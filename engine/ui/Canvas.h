// The root of a drawn UI tree, laid over the whole screen (screen-space overlay). Canvases are
// drawn in ascending sortingOrder (ties: hierarchy order), so a higher order is on top; inside a
// canvas, graphics draw parents first and later siblings on top. A canvas nested in another one is
// drawn inline with its parent unless it overrides sorting, which makes it a layer of its own.
// Switching a canvas component off hides (and stops hit-testing) everything under it.
// DrawList walks a layer once, top down, and gives every visible graphic with its geometry, its
// final colour (tint and group opacity applied), its clip rect and the group flags: what the
// renderer draws and the pointer hits, in time proportional to the number of widgets.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Graphic;
class World;

enum class RenderMode { ScreenSpaceOverlay };

struct UiDrawItem {
    Graphic* graphic = nullptr;
    RectGeometry geometry;
    Color color{1};              // colour * tint, alpha times the enclosing groups
    std::optional<Rect> clip;    // screen pixels; nothing: unclipped
    bool blocksRaycasts = true;  // the enclosing groups let the pointer hit it
    bool interactable = true;    // the enclosing groups allow interaction
};

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit: the root canvas's scaler, or 1 without one.
    float scaleFactor() const;
    // The order this canvas draws at (a nested canvas that does not override uses its parent's).
    int effectiveSortingOrder() const;
    // Its own layer: a root canvas or a nested one that overrides sorting.
    bool formsLayer() const { return isRootCanvas() || overrideSorting; }
    // Active, enabled, and every enclosing canvas enabled.
    bool isVisible() const;

    // The layers of the world in draw order, bottom first.
    static std::vector<Canvas*> DrawLayers(const World& world);
    // This layer's graphics in draw order (active and enabled), without nested layers.
    std::vector<UiDrawItem> DrawList() const;
    std::vector<Graphic*> GraphicsInDrawOrder() const;
};

}  // namespace engine
