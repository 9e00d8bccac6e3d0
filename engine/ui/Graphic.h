// Base of everything the UI draws (images, texts). A graphic has a colour, a tint that buttons
// set for their states, and a raycastTarget flag: only graphics with it set are hit by the
// pointer, and a hit graphic blocks what lies below it even when nothing handles the press.
// The renderer reads EffectiveColor (tint and group opacity applied), ClipRect and PopulateMesh.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class RectTransform;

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
    // The triangles to draw (a plain quad of the colour by default).
    virtual void PopulateMesh(UiMesh& mesh) const;

protected:
    // The shape test after the common checks; the rect by default.
    virtual bool Raycast(glm::vec2 screenPoint) const;
};

}  // namespace engine
