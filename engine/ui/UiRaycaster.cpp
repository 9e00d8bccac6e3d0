#include "engine/ui/UiRaycaster.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
// Visits hits topmost first; stops when `fn` returns false.
template <typename Fn>
void VisitHits(const World& world, glm::vec2 p, Fn&& fn) {
    const std::vector<Canvas*> layers = Canvas::DrawLayers(world);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const std::vector<Graphic*> graphics = (*layer)->GraphicsInDrawOrder();
        for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
            Graphic* g = graphics[static_cast<std::size_t>(i)];
            if (!g->IsRaycastHit(p)) continue;
            if (!fn(RaycastResult{g->gameObject(), g, (*layer)->sortingOrder, i, p})) return;
        }
    }
}
}  // namespace

std::vector<RaycastResult> UiRaycaster::RaycastAll(const World& world, glm::vec2 screenPoint) {
    std::vector<RaycastResult> hits;
    VisitHits(world, screenPoint, [&](const RaycastResult& r) {
        hits.push_back(r);
        return true;
    });
    return hits;
}

RaycastResult UiRaycaster::Raycast(const World& world, glm::vec2 screenPoint) {
    RaycastResult top;
    VisitHits(world, screenPoint, [&](const RaycastResult& r) {
        top = r;
        return false;
    });
    return top;
}

}  // namespace engine
