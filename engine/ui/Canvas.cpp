/*
 * Works out which canvases are drawn and in what order, and flattens each layer into a list of
 * graphics. DrawLayers picks the visible canvases that form a layer and sorts them. DrawList
 * gathers what a layer inherits from above its root and hands it to DrawWalk, which recurses down
 * the transforms and appends to one shared list, later items on top. Nesting is looked up through
 * the parents on each call; nothing is cached here.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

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
    // Needs no null check: a root canvas always forms a layer, so the climb ends there at the
    // latest.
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
    for (GameObject* go : world.AllObjects())
        if (Canvas* c = FindExact<Canvas>(go); c && c->formsLayer() && c->isVisible()) layers.push_back(c);
    // Stability matters: canvases with equal sortingOrder keep the order AllObjects gave them.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return layers;
}

namespace {

// Passed down by value, so what one object's groups and masks change reaches its children but not
// its siblings.
struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    std::optional<Rect> clip;
};

class DrawWalk {
public:
    explicit DrawWalk(std::vector<UiDrawItem>& out) : out_(out) {}

    void Visit(const RectTransform& rt, const RectGeometry& geometry, Inherited state, bool layerRoot) {
        const GameObject* go = rt.gameObject();
        if (!go->activeSelf()) return;
        // Items from this index on belong to this object, so they can be rolled back or finished
        // below.
        std::size_t firstGraphic = out_.size();
        // One pass over the components: groups, mask, nested canvas, graphics.
        bool resetGroups = false;
        // The reset needs its own pass, or an ignoring group would wipe the alpha of a group
        // listed before it. With 0.5 inherited and an ignoring group of 0.8 the result is 0.8, not
        // 0.4; the clip is still inherited.
        for (const auto& c : go->components())
            if (const CanvasGroup* g = AsExact<CanvasGroup>(c.get()); g && g->enabled() && g->ignoreParentGroups)
                resetGroups = true;
        if (resetGroups) state.alpha = 1, state.interactable = state.blocks = true;
        for (const auto& c : go->components()) {
            const Component* comp = c.get();
            if (const Canvas* nested = AsExact<Canvas>(comp)) {
                // A nested layer is drawn from its own DrawList and a disabled canvas not at all,
                // so the subtree ends here. Graphics listed before the canvas component were
                // already added and have to be taken back. The layer's root is exempt, or its own
                // canvas would stop the walk.
                if (!layerRoot && (!nested->enabled() || nested->formsLayer())) {
                    out_.resize(firstGraphic);
                    return;
                }
            } else if (const CanvasGroup* g = AsExact<CanvasGroup>(comp)) {
                if (g->enabled()) {
                    state.alpha *= g->alpha;
                    state.interactable = state.interactable && g->interactable;
                    state.blocks = state.blocks && g->blocksRaycasts;
                }
            } else if (const RectMask2D* mask = AsExact<RectMask2D>(comp)) {
                if (mask->enabled()) {
                    const Rect r = ScreenBounds(geometry);
                    state.clip = state.clip ? Rect::Intersect(*state.clip, r) : r;
                }
            } else if (AsExact<RectTransform>(comp)) {
                continue;
            } else if (auto* graphic = AsGraphic(comp); graphic && graphic->enabled()) {
                out_.push_back({graphic, geometry, {}, {}, true, true});
            }
        }
        // Groups and masks anywhere on the object count for all its graphics.
        for (std::size_t i = firstGraphic; i < out_.size(); ++i) {
            UiDrawItem& item = out_[i];
            item.color = item.graphic->color * item.graphic->tintColor;
            item.color.a *= state.alpha;
            item.clip = state.clip;
            item.blocksRaycasts = state.blocks;
            item.interactable = state.interactable;
        }
        const LayoutGroup* group = LayoutGroup::ActiveOn(go);
        std::vector<LayoutGroup::Slot> slots;
        if (group) group->ComputeSlots(geometry.local, slots);
        std::size_t nextSlot = 0;
        for (const Transform* child : rt.children()) {
            const RectTransform* childRect = RectTransform::Cast(child);
            if (!childRect) continue;  // not part of the UI
            const Rect* slot = nullptr;
            // Slots are matched in step with the children, so ComputeSlots has to list them in
            // child order; a child without a slot leaves the cursor in place and gets null.
            if (nextSlot < slots.size() && slots[nextSlot].child == childRect) slot = &slots[nextSlot++].rect;
            Visit(*childRect, RectTransform::ChildGeometry(*childRect, geometry, slot), state, false);
        }
    }

private:
    static Rect ScreenBounds(const RectGeometry& g) {
        const Rect& r = g.local;
        glm::vec2 mn(INFINITY), mx(-INFINITY);
        // All four corners are needed because toScreen may rotate: a 100 by 100 rect turned by 45
        // degrees has bounds about 141 wide.
        for (glm::vec2 p : {r.min(), glm::vec2(r.xMax(), r.yMin()), r.max(), glm::vec2(r.xMin(), r.yMax())}) {
            const glm::vec2 s(g.toScreen * glm::vec3(p, 1.0f));
            mn = glm::min(mn, s);
            mx = glm::max(mx, s);
        }
        return Rect::MinMax(mn, mx);
    }
    // Images and texts by exact type; anything else through the class hierarchy.
    static Graphic* AsGraphic(const Component* c) {
        // The two exact checks skip the slower dynamic_cast, which remains for other Graphic types
        // and gives null for components that are no graphic.
        const std::type_info& t = typeid(*c);
        if (t == typeid(Image) || t == typeid(Text)) return const_cast<Graphic*>(static_cast<const Graphic*>(c));
        return const_cast<Graphic*>(dynamic_cast<const Graphic*>(c));
    }
    std::vector<UiDrawItem>& out_;
};

}  // namespace

std::vector<UiDrawItem> Canvas::DrawList() const {
    std::vector<UiDrawItem> out;
    const RectTransform* rt = rectTransform();
    if (!rt || !isVisible()) return out;
    // What the layer inherits from above its root: group flags and opacity, and masks.
    Inherited state;
    // Starts at the parent because Visit applies the root's own groups and masks; starting at the
    // root would count a group alpha of 0.5 twice, giving 0.25.
    if (const Transform* p = rt->parent()) {
        state.alpha = CanvasGroup::EffectiveAlpha(p->gameObject());
        state.interactable = CanvasGroup::AllowsInteraction(p->gameObject());
        state.blocks = CanvasGroup::BlocksRaycasts(p->gameObject());
        state.clip = RectMask2D::ClipFor(p->gameObject());
    }
    DrawWalk(out).Visit(*rt, rt->Geometry(), state, true);
    return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (const UiDrawItem& item : DrawList()) out.push_back(item.graphic);
    return out;
}

}  // namespace engine
