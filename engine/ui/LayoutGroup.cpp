#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
bool TakesPart(const Transform* t) { return t->gameObject()->activeSelf() && dynamic_cast<const RectTransform*>(t); }
}  // namespace

bool LayoutGroup::laysOut() const { return enabled() && gameObject()->activeInHierarchy(); }

float LayoutGroup::PreferredMainSize() const {
    const int axis = isVertical() ? 1 : 0;
    float total = axis == 1 ? padding.top + padding.bottom : padding.left + padding.right;
    int count = 0;
    for (const Transform* t : transform()->children()) {
        if (!TakesPart(t)) continue;
        total += static_cast<const RectTransform*>(t)->LayoutSize()[axis];
        ++count;
    }
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    return total;
}

bool LayoutGroup::SlotOf(const RectTransform* child, const Rect& groupRect, Rect& slot) const {
    if (child->parent() != transform() || !TakesPart(child)) return false;
    const int main = isVertical() ? 1 : 0;
    const int cross = 1 - main;
    const bool controlMain = isVertical() ? childControlHeight : childControlWidth;
    const bool controlCross = isVertical() ? childControlWidth : childControlHeight;

    const glm::vec2 innerMin = groupRect.min() + glm::vec2(padding.left, padding.top);
    const glm::vec2 innerSize =
        glm::max(glm::vec2(0.0f), groupRect.size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom));

    std::vector<const RectTransform*> parts;
    for (const Transform* t : transform()->children())
        if (TakesPart(t)) parts.push_back(static_cast<const RectTransform*>(t));
    const float count = static_cast<float>(parts.size());
    const float shared = count > 0 ? (innerSize[main] - spacing * (count - 1)) / count : 0.0f;

    auto mainSize = [&](const RectTransform* r) { return controlMain ? std::max(0.0f, shared) : r->LayoutSize()[main]; };
    float total = 0;
    for (const RectTransform* r : parts) total += mainSize(r);
    total += spacing * std::max(0.0f, count - 1);

    const glm::vec2 align = AnchorFraction(childAlignment);
    float cursor = innerMin[main] + (innerSize[main] - total) * align[main];
    for (const RectTransform* r : parts) {
        const float extent = mainSize(r);
        if (r == child) {
            glm::vec2 size;
            size[main] = extent;
            size[cross] = controlCross ? innerSize[cross] : r->LayoutSize()[cross];
            glm::vec2 at;
            at[main] = cursor;
            at[cross] = innerMin[cross] + (innerSize[cross] - size[cross]) * align[cross];
            slot = {at.x, at.y, size.x, size.y};
            return true;
        }
        cursor += extent + spacing;
    }
    return false;
}

}  // namespace engine
