/*
 * Tracks what a dragged chip lies on by comparing rects, without the physics engine. LateUpdate
 * brings `touching_` up to date and calls Exit and Enter for the differences; these maintain
 * `selected` and `specialSelections` and tell the board about numbers. LookUnderTheMiddle then
 * picks at most one area, and SetArea moves it between the two lists and tells the board.
 * Collected hands out `selected` as the bet's targets.
 */
#include "game/minigames/casino/ChipCollisionDetection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/casino/RouletteMiniGameManager.h"

namespace game {
namespace {
using Refs = std::vector<engine::Ref<engine::GameObject>>;

bool Holds(const Refs& list, const engine::GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; });
}
// A null `go` matches the references whose object no longer resolves, so Remove(list, nullptr)
// clears out the dead entries.
void Remove(Refs& list, const engine::GameObject* go) {
    list.erase(std::remove_if(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; }), list.end());
}
// The comparisons are strict: rects that only share an edge, such as spans 0 to 40 and 40 to 80,
// do not overlap.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
}  // namespace

void ChipCollisionDetection::LateUpdate() {
    RouletteMiniGameManager* board = manager.Get();
    auto* self = engine::RectTransform::Of(gameObject());
    if (!board || !self) return;
    const glm::vec2 centre = self->ScreenCenter();
    // Half the trigger's side in screen pixels, to match ScreenCenter and ScreenRect: 40 units at
    // a scale of 1.5 give 30, a square of 60 pixels.
    const glm::vec2 half = triggerSize * 0.5f * self->scaleFactor();
    const engine::Rect square = engine::Rect::MinMax(centre - half, centre + half);
    // Exits first, then entries, each in board order.
    for (const auto& ref : Refs(touching_)) {
        // The loop walks a copy of `touching_`, because Remove erases from the real list on the
        // way. A target that was destroyed or hidden counts as left.
        engine::GameObject* target = ref.Get();
        auto* rt = target ? engine::RectTransform::Of(target) : nullptr;
        if (!target || !target->activeInHierarchy() || !rt || !Overlaps(square, rt->ScreenRect())) {
            // Taken out before Exit, so that SetArea, when called from there, sees the area as
            // left and does not put it back among the waiting ones.
            Remove(touching_, target);
            if (target) Exit(target);
        }
    }
    for (const auto& ref : board->boardTargets) {
        engine::GameObject* target = ref.Get();
        if (!target || !target->activeInHierarchy() || Holds(touching_, target)) continue;
        auto* rt = engine::RectTransform::Of(target);
        if (!rt || !Overlaps(square, rt->ScreenRect())) continue;
        touching_.push_back(target);
        Enter(target);
    }
    // Comes last because it considers only areas in `touching_`, which has to be current for this
    // frame.
    LookUnderTheMiddle();
}

void ChipCollisionDetection::OnDestroy() {
    // Exit and SetArea use the board without checking it, so without one they must not be reached.
    if (!manager.Get()) return;
    for (const auto& ref : Refs(touching_))
        if (engine::GameObject* target = ref.Get()) Exit(target);
    touching_.clear();
}

void ChipCollisionDetection::Enter(engine::GameObject* target) {
    RouletteMiniGameManager* board = manager.Get();
    if (target->tag == NumberTag) {
        engine::Log::Warning("Trigger Enter number: " + target->name);
        if (Holds(selected, target)) return;
        board->NumberTriggerEnter(target->name);
        selected.push_back(target);
    } else if (target->tag == SelectionTag) {
        engine::Log::Warning("Trigger Enter Selection: " + target->name);
        if (!Holds(selected, target) && !Holds(specialSelections, target)) specialSelections.push_back(target);
    }
}

void ChipCollisionDetection::Exit(engine::GameObject* target) {
    RouletteMiniGameManager* board = manager.Get();
    if (target->tag == NumberTag) {
        engine::Log::Warning("Trigger Exit number: " + target->name);
        if (!Holds(selected, target)) return;
        board->NumberTriggerExit(target->name);
        Remove(selected, target);
    } else if (target->tag == SelectionTag) {
        engine::Log::Warning("Trigger Exit Selection: " + target->name);
        // The area the chip lies over is in `selected`, not in the waiting list; SetArea takes it
        // out of there and tells the board before the reference is dropped.
        if (area_.Get() == target) SetArea(nullptr);
        Remove(specialSelections, target);
    }
}

// Swaps the one area that counts as a target; null leaves none. The old area returns to the
// waiting list if the chip still touches it, and the new one goes to the end of `selected`. With
// number A and area X selected, moving over area Y leaves A and Y selected and X waiting.
void ChipCollisionDetection::SetArea(engine::GameObject* area) {
    RouletteMiniGameManager* board = manager.Get();
    if (engine::GameObject* old = area_.Get()) {
        board->SelectionObjectTriggerExit(old->name);
        Remove(selected, old);
        if (Holds(touching_, old) && !Holds(specialSelections, old)) specialSelections.push_back(old);
    }
    area_ = area;
    if (!area) return;
    Remove(specialSelections, area);
    selected.push_back(area);
    board->SelectionObjectTriggerEnter(area->name);
}

void ChipCollisionDetection::LookUnderTheMiddle() {
    const glm::vec2 middle = engine::RectTransform::Of(gameObject())->ScreenCenter();
    // The topmost touched area under the middle: the last one drawn.
    engine::GameObject* under = nullptr;
    const auto& targets = manager->boardTargets;
    for (auto it = targets.rbegin(); it != targets.rend() && !under; ++it) {
        engine::GameObject* target = it->Get();
        if (target && target->tag == SelectionTag && Holds(touching_, target) &&
            engine::RectTransform::Of(target)->Contains(middle))
            under = target;
    }
    // Acts only on a change, so a chip resting on one area does not signal the board every frame.
    // With no area under the middle this passes null and lets the old one go.
    if (under != area_.Get()) SetArea(under);
}

// Targets destroyed since they were touched are left out, so the pointers are non-null.
std::vector<engine::GameObject*> ChipCollisionDetection::Collected() const {
    std::vector<engine::GameObject*> out;
    for (const auto& ref : selected)
        if (engine::GameObject* go = ref.Get()) out.push_back(go);
    return out;
}

}  // namespace game
