/*
 * Turns anchors, pivot, offsets and layout slots into a local rect plus a map to screen pixels.
 * Geometry recurses up to the first rect without a RectTransform parent, where RootGeometry
 * supplies the screen, and ChildGeometry then adds one level at a time on the way back. The point,
 * corner and delta queries go through that result, so a placement rule changed in those steps
 * reaches them together.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

glm::mat3 MakeTranslate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 MakeScale(glm::vec2 s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

// Screen y runs down, so a positive (counter-clockwise) turn about z is a negative angle here.
glm::mat3 RotateZ(const glm::quat& q) {
    const float angle = -glm::roll(q);
    if (angle == 0.0f) return glm::mat3(1.0f);
    const float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 m(1.0f);
    // A 90 degree turn gives c = 0 and s = -1, which sends local right (1,0) to (0,-1), up on
    // screen.
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

}  // namespace

// Moves the top-left corner and leaves offsetMax as it was: at size 100, pivot 0.5 and position 0,
// going from -50 to -30 gives size 80 and position 10, so the far edge stays at 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch(const Padding& inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({inset.left, inset.top});
    // Offsets count right and down from the anchors, so the far insets are negated to lead
    // inwards.
    SetOffsetMax({-inset.right, -inset.bottom});
}

void RectTransform::SetSize(glm::vec2 size) {
    glm::vec2 parentSize(0.0f);
    if (auto* p = Cast(parent())) parentSize = p->rect().size();
    // Takes off what ChildGeometry adds for the anchor span: when stretched across a parent 300
    // wide, a size of 100 needs a sizeDelta of -200.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

RectTransform* RectTransform::Cast(const Transform* t) { return AsExact<RectTransform>(t); }

RectTransform* RectTransform::Of(const GameObject* go) { return go ? Cast(go->transform()) : nullptr; }

RectGeometry RectTransform::RootGeometry(const RectTransform& rt) {
    RectGeometry g;
    const Canvas* c = FindExact<Canvas>(rt.gameObject());
    g.scaleFactor = c ? c->scaleFactor() : 1.0f;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const glm::vec2 size = screen / g.scaleFactor;
    g.local = {-size.x * rt.pivot.x, -size.y * rt.pivot.y, size.x, size.y};
    // At 1920 pixels and scale 2, local x runs from -480 to 480 with a centred pivot; doubling
    // that and adding 960 gives 0 to 1920. The rect's own anchors, sizeDelta and localScale play
    // no part.
    g.toScreen = MakeTranslate(screen * rt.pivot) * MakeScale(glm::vec2(g.scaleFactor));
    return g;
}

RectGeometry RectTransform::ChildGeometry(const RectTransform& rt, const RectGeometry& pg, const Rect* slot) {
    RectGeometry g;
    g.scaleFactor = pg.scaleFactor;
    glm::vec2 size, pivotPosition;
    // A slot replaces anchors, anchoredPosition and sizeDelta; the rotation and scale below still
    // apply.
    if (slot) {
        size = slot->size();
        pivotPosition = slot->min() + size * rt.pivot;
    } else {
        const glm::vec2 anchorLo = pg.local.min() + rt.anchorMin * pg.local.size();
        const glm::vec2 anchorHi = pg.local.min() + rt.anchorMax * pg.local.size();
        size = (anchorHi - anchorLo) + rt.sizeDelta;
        // A fitted group overrides the anchored size on its main axis. The slot branch needs no
        // such step, since the parent group has already settled the size.
        if (const LayoutGroup* own = LayoutGroup::ActiveOn(rt.gameObject()); own && own->fitToChildren)
            size[own->isVertical() ? 1 : 0] = own->PreferredMainSize();
        pivotPosition = anchorLo + (anchorHi - anchorLo) * rt.pivot + rt.anchoredPosition;
    }
    g.local = {-size.x * rt.pivot.x, -size.y * rt.pivot.y, size.x, size.y};
    // Read right to left: scale and turn about the pivot, which is the local origin, then move
    // into the parent's space, then map to the screen. In another order the scale would also
    // stretch the position.
    g.toScreen = pg.toScreen * MakeTranslate(pivotPosition) * RotateZ(rt.localRotation()) *
                 MakeScale(glm::vec2(rt.localScale().x, rt.localScale().y));
    return g;
}

RectGeometry RectTransform::Geometry() const {
    const RectTransform* parentRect = Cast(parent());
    if (!parentRect) return RootGeometry(*this);
    const RectGeometry pg = parentRect->Geometry();
    LayoutGroup::Slot slot;
    const LayoutGroup* group = LayoutGroup::ActiveOn(parentRect->gameObject());
    if (group && group->SlotOf(this, pg.local, slot)) return ChildGeometry(*this, pg, &slot.rect);
    return ChildGeometry(*this, pg, nullptr);
}

glm::vec2 RectTransform::LayoutSize() const {
    // Must not go through rect() or Geometry(): Geometry asks the parent group for a slot, which
    // asks for this size, and the two would recurse without end.
    glm::vec2 size = sizeDelta;
    if (const LayoutGroup* own = LayoutGroup::ActiveOn(gameObject()); own && own->fitToChildren)
        size[own->isVertical() ? 1 : 0] = own->PreferredMainSize();
    return size;
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const RectGeometry g = Geometry();
    const Rect& r = g.local;
    return {Apply(g.toScreen, {r.xMin(), r.yMin()}), Apply(g.toScreen, {r.xMax(), r.yMin()}),
            Apply(g.toScreen, {r.xMax(), r.yMax()}), Apply(g.toScreen, {r.xMin(), r.yMax()})};
}

Rect RectTransform::ScreenRect() const {
    const auto corners = GetWorldCorners();
    glm::vec2 mn = corners[0], mx = corners[0];
    for (const glm::vec2& c : corners) {
        mn = glm::min(mn, c);
        mx = glm::max(mx, c);
    }
    return Rect::MinMax(mn, mx);
}

glm::vec2 RectTransform::ScreenCenter() const {
    const RectGeometry g = Geometry();
    return Apply(g.toScreen, g.local.center());
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    const RectGeometry g = Geometry();
    // A collapsed widget has no inverse map; infinity lies outside any finite rect.
    if (std::fabs(glm::determinant(g.toScreen)) < 1e-12f) return glm::vec2(INFINITY);
    return Apply(glm::inverse(g.toScreen), screenPoint);
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 localPoint) const { return Apply(Geometry().toScreen, localPoint); }

bool RectTransform::Contains(glm::vec2 screenPoint) const {
    const RectGeometry g = Geometry();
    if (std::fabs(glm::determinant(g.toScreen)) < 1e-12f) return false;
    return g.local.Contains(Apply(glm::inverse(g.toScreen), screenPoint));
}

glm::vec2 RectTransform::ScreenDeltaToParent(glm::vec2 screenDelta) const {
    glm::mat3 m(1.0f);
    if (auto* p = Cast(parent())) m = p->Geometry().toScreen;
    // Keeping just the 2x2 part drops the translation, as a movement has no position: 10 pixels at
    // scale 2 become 5 units.
    const glm::mat2 linear(m);
    if (std::fabs(glm::determinant(linear)) < 1e-12f) return glm::vec2(0.0f);
    return glm::inverse(linear) * screenDelta;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

GameObject* CreateUiObject(World& world, const std::string& name, Transform* parent) {
    GameObject* go = world.CreateObject(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace engine
