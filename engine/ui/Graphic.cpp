#include "engine/ui/Graphic.h"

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

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->Contains(screenPoint);
}

bool Graphic::IsRaycastHit(glm::vec2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    if (!CanvasGroup::BlocksRaycasts(gameObject())) return false;
    if (auto clip = ClipRect(); clip && !clip->Contains(screenPoint)) return false;
    return Raycast(screenPoint);
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto c = rt->GetWorldCorners();
    const Color col = EffectiveColor();
    mesh.AddQuad({c[0], {0, 0}, col}, {c[1], {1, 0}, col}, {c[2], {1, 1}, col}, {c[3], {0, 1}, col});
}

}  // namespace engine
