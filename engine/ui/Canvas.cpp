#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Canvas* EnclosingCanvas(const Canvas* c) {
    const Transform* p = c->transform()->parent();
    return p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const { return EnclosingCanvas(this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* up = EnclosingCanvas(c)) c = up;
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactor() : 1.0f;
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->formsLayer()) c = EnclosingCanvas(c);
    return c->sortingOrder;
}

bool Canvas::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    for (const Canvas* c = EnclosingCanvas(this); c; c = EnclosingCanvas(c))
        if (!c->enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::DrawLayers(const World& world) {
    std::vector<Canvas*> layers;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->formsLayer() && c->isVisible()) layers.push_back(c);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return layers;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (!isVisible()) return out;
    std::vector<const Transform*> stack{transform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject* go = t->gameObject();
        if (!go->activeSelf()) continue;
        if (t != transform()) {
            if (const Canvas* nested = go->GetComponent<Canvas>())
                if (!nested->enabled() || nested->formsLayer()) continue;
        }
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled()) out.push_back(g);
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

}  // namespace engine
