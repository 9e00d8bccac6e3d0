// Opacity and pointer behaviour for a whole subtree. Nested groups multiply their alpha and AND
// their flags, up to and including a group that ignores its parents. interactable false keeps
// widgets visible and hit but stops buttons, toggles and sliders responding; blocksRaycasts false
// makes the subtree transparent to the pointer, so a press reaches what lies beneath.
// A switched-off group component has no effect.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    UnitInterval alpha{1.0f};
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the groups at and above `go`.
    static float EffectiveAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool BlocksRaycasts(const GameObject* go);
};

}  // namespace engine
