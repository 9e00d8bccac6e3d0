// The root of a drawn UI tree, laid over the whole screen (screen-space overlay). Canvases are
// drawn in ascending sortingOrder (ties: hierarchy order), so a higher order is on top; inside a
// canvas, graphics draw parents first and later siblings on top. A canvas nested in another one is
// drawn inline with its parent unless it overrides sorting, which makes it a layer of its own.
// Switching a canvas component off hides (and stops hit-testing) everything under it.
#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Graphic;
class RectTransform;
class World;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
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
    std::vector<Graphic*> GraphicsInDrawOrder() const;
};

}  // namespace engine
