/*
 * Computes the final colour, clip and pointer hits of one widget, and builds its default quad.
 * IsRaycastHit settles the flags, the groups and the clip first, then passes the point and the
 * geometry to the virtual Raycast; the one-argument PopulateMesh likewise gathers geometry and
 * colour and calls the virtual overload, so a derived shape needs to override just those two.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Color Graphic::EffectiveColor() const {
    Color c = color * tintColor;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

std::optional<Rect> Graphic::ClipRect() const { return RectMask2D::ClipFor(gameObject()); }

bool Graphic::Raycast(glm::vec2 screenPoint, const RectGeometry& g) const {
    // A scale of zero leaves toScreen without an inverse, so a collapsed widget counts as a miss.
    if (std::fabs(glm::determinant(g.toScreen)) < 1e-12f) return false;
    const glm::vec2 local(glm::inverse(g.toScreen) * glm::vec3(screenPoint, 1.0f));
    return g.local.Contains(local);
}

bool Graphic::IsRaycastHit(glm::vec2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !CanvasGroup::BlocksRaycasts(gameObject())) return false;
    // The clip is in screen pixels, so the raw point is tested here, before Raycast maps it into
    // local space.
    if (auto clip = ClipRect(); clip && !clip->Contains(screenPoint)) return false;
    return Raycast(screenPoint, rt->Geometry());
}

void Graphic::PopulateMesh(UiMesh& mesh, const RectGeometry& g, Color col) const {
    const Rect& r = g.local;
    auto at = [&](float x, float y) { return glm::vec2(g.toScreen * glm::vec3(x, y, 1.0f)); };
    mesh.AddQuad({at(r.xMin(), r.yMin()), {0, 0}, col}, {at(r.xMax(), r.yMin()), {1, 0}, col},
                 {at(r.xMax(), r.yMax()), {1, 1}, col}, {at(r.xMin(), r.yMax()), {0, 1}, col});
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    PopulateMesh(mesh, rt->Geometry(), EffectiveColor());
}

}  // namespace engine
