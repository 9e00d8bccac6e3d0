/*
 * Places the active children of a row or column one after another, and measures the length that
 * holds them. ForEachSlot does the placing; SlotOf stops it at the wanted child, while
 * ComputeSlots collects the whole list. Vectors are indexed by axis (0 for x, 1 for y), so the
 * same arithmetic serves both orientations.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
const RectTransform* Part(const Transform* t) {
    return t->gameObject()->activeSelf() ? RectTransform::Cast(t) : nullptr;
}
}  // namespace

bool LayoutGroup::laysOut() const { return enabled() && gameObject()->activeInHierarchy(); }

const LayoutGroup* LayoutGroup::ActiveOn(const GameObject* go) {
    for (const auto& c : go->components()) {
        const LayoutGroup* g = AsExact<VerticalLayoutGroup>(c.get());
        if (!g) g = AsExact<HorizontalLayoutGroup>(c.get());
        // The first group found decides: if it is not laying out, the search ends with null
        // instead of trying a later one.
        if (g) return g->laysOut() ? g : nullptr;
    }
    return nullptr;
}

float LayoutGroup::PreferredMainSize() const {
    const int axis = isVertical() ? 1 : 0;
    float total = axis == 1 ? padding.top + padding.bottom : padding.left + padding.right;
    int count = 0;
    for (const Transform* t : transform()->children()) {
        const RectTransform* r = Part(t);
        if (!r) continue;
        // LayoutSize may in turn ask the child's own fitted group, so nested lists add up from the
        // inside. Three rows of 40 with spacing 10 and padding 5 at both ends give 10 + 120 + 20 =
        // 150.
        total += r->LayoutSize()[axis];
        ++count;
    }
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    return total;
}

template <typename Fn>
void LayoutGroup::ForEachSlot(const Rect& groupRect, Fn&& fn) const {
    const int main = isVertical() ? 1 : 0;
    const int cross = 1 - main;
    const bool controlMain = isVertical() ? childControlHeight : childControlWidth;
    const bool controlCross = isVertical() ? childControlWidth : childControlHeight;

    const glm::vec2 innerMin = groupRect.min() + glm::vec2(padding.left, padding.top);
    const glm::vec2 innerSize = glm::max(
        glm::vec2(0.0f), groupRect.size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom));

    // First pass: how many take part and how long the row is, to share and align.
    float count = 0, ownTotal = 0;
    for (const Transform* t : transform()->children())
        if (const RectTransform* r = Part(t)) {
            ++count;
            if (!controlMain) ownTotal += r->LayoutSize()[main];
        }
    const float gaps = spacing * std::max(0.0f, count - 1);
    // Three children in an inner width of 320 with spacing 10 get (320 - 20) / 3 = 100 each; gaps
    // wider than the group give 0, not a negative size.
    const float shared = count > 0 ? std::max(0.0f, (innerSize[main] - gaps) / count) : 0.0f;
    const float total = (controlMain ? shared * count : ownTotal) + gaps;

    const glm::vec2 align = AnchorFraction(childAlignment);
    // The alignment fraction says how much of the free space goes before the first child. When the
    // children overflow, that space is negative, and a fraction of 0.5 spills equally at both
    // ends.
    float cursor = innerMin[main] + (innerSize[main] - total) * align[main];
    for (const Transform* t : transform()->children()) {
        const RectTransform* r = Part(t);
        if (!r) continue;
        const glm::vec2 own = r->LayoutSize();
        glm::vec2 size, at;
        size[main] = controlMain ? shared : own[main];
        size[cross] = controlCross ? innerSize[cross] : own[cross];
        at[main] = cursor;
        at[cross] = innerMin[cross] + (innerSize[cross] - size[cross]) * align[cross];
        if (!fn(Slot{r, {at.x, at.y, size.x, size.y}})) return;
        cursor += size[main] + spacing;
    }
}

// Leaves slot untouched when it returns false.
bool LayoutGroup::SlotOf(const RectTransform* child, const Rect& groupRect, Slot& slot) const {
    if (child->parent() != transform() || !Part(child)) return false;
    bool found = false;
    ForEachSlot(groupRect, [&](const Slot& s) {
        if (s.child != child) return true;
        slot = s;
        found = true;
        return false;
    });
    return found;
}

void LayoutGroup::ComputeSlots(const Rect& groupRect, std::vector<Slot>& slots) const {
    slots.clear();
    ForEachSlot(groupRect, [&](const Slot& s) {
        slots.push_back(s);
        return true;
    });
}

}  // namespace engine
