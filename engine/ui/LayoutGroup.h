// Rows or columns of children: each active child is placed one after the other with `spacing`
// between them and `padding` inside the group, in canvas units. With child control off a child
// keeps its own size (sizeDelta); with it on, the group sizes the child (the main axis shared
// equally, the cross axis filling the group). With fitToChildren the group's own size along its
// main axis follows its children, so a scroll list's content grows with its rows. Placement is
// computed when a rect is asked for, never stored: hiding a pooled row closes the gap at once.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;
class RectTransform;

class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool fitToChildren = false;

    struct Slot {
        const RectTransform* child;
        Rect rect;
    };
    // Where `child` goes inside the group's own rect (both in the group's space); false when the
    // child takes no part (not a direct, active child with a RectTransform).
    bool SlotOf(const RectTransform* child, const Rect& groupRect, Slot& slot) const;
    // Every placed child at once, in sibling order.
    void ComputeSlots(const Rect& groupRect, std::vector<Slot>& slots) const;
    // The group on `go` that is enabled and active, if any.
    static const LayoutGroup* ActiveOn(const GameObject* go);
    // The group's extent along its main axis that holds all children.
    float PreferredMainSize() const;
    bool laysOut() const;  // enabled and active
    virtual bool isVertical() const = 0;

private:
    template <typename Fn>
    void ForEachSlot(const Rect& groupRect, Fn&& fn) const;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    bool isVertical() const override { return true; }
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    bool isVertical() const override { return false; }
};

}  // namespace engine
