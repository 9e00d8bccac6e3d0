// Base of everything the UI draws (images, texts). A graphic has a colour, a tint that buttons
// set for their states, and a raycastTarget flag: only graphics with it set are hit by the
// pointer, and a hit graphic blocks what lies below it even when nothing handles the press.
// The renderer takes Canvas::DrawList (geometry, colour and clip per graphic, in one walk) and
// asks each graphic for its triangles; the single-widget queries here compute the same answers.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class RectTransform;
struct RectGeometry;

class Graphic : public Component {
public:
    Color color = Colors::White;
    bool raycastTarget = true;
    // Multiplies the colour; owned by the Selectable that targets this graphic.
    Color tintColor = Colors::White;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Colour times tint, with the alpha of the enclosing groups.
    Color EffectiveColor() const;
    // Screen rect that clips this graphic (scroll viewports), if any.
    std::optional<Rect> ClipRect() const;
    // Whether the pointer at `screenPoint` hits this graphic: raycast target, active and enabled,
    // not in a group that lets the pointer through, inside its rect and its clip.
    bool IsRaycastHit(glm::vec2 screenPoint) const;
    // The triangles to draw, with this geometry and final colour (a plain quad by default).
    virtual void PopulateMesh(UiMesh& mesh, const RectGeometry& geometry, Color color) const;
    // The same, computing geometry and colour for this graphic alone.
    void PopulateMesh(UiMesh& mesh) const;
    // The shape test once the common checks have passed; the rect by default.
    virtual bool Raycast(glm::vec2 screenPoint, const RectGeometry& geometry) const;
};

}  // namespace engine
