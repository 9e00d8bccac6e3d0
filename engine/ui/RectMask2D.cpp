/*
 * Walks from an object up to the root, itself included, and intersects the screen rects of the
 * enabled masks into one clip.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<Rect> RectMask2D::ClipFor(const GameObject* go) {
    std::optional<Rect> clip;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const RectMask2D* mask = FindExact<RectMask2D>(t->gameObject());
        const RectTransform* rt = RectTransform::Cast(t);
        if (!mask || !mask->enabled() || !rt) continue;
        // ScreenRect is screen-aligned, so a rotated mask clips to its bounding box.
        const Rect r = rt->ScreenRect();
        clip = clip ? Rect::Intersect(*clip, r) : r;
    }
    return clip;
}

}  // namespace engine
