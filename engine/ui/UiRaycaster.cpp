/*
 * Walks the canvases' draw lists backwards and reports the graphics that take the pointer at a
 * point. VisitHits does the walk for both queries. RaycastAll's callback returns true to collect
 * the whole stack, while Raycast's returns false to stop at the topmost hit.
 */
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
        const std::vector<UiDrawItem> items = (*layer)->DrawList();
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            const UiDrawItem& item = items[static_cast<std::size_t>(i)];
            Graphic* g = item.graphic;
            // The cheap flag and clip checks come before the graphic's own Raycast, which then
            // runs only for items that passed them.
            if (!g->raycastTarget || !item.blocksRaycasts) continue;
            if (item.clip && !item.clip->Contains(p)) continue;
            if (!g->Raycast(p, item.geometry)) continue;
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
    // Stays default-constructed when nothing is hit.
    RaycastResult top;
    VisitHits(world, screenPoint, [&](const RaycastResult& r) {
        top = r;
        return false;
    });
    return top;
}

}  // namespace engine
