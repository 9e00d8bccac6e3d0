// Clips the drawing and the hit-testing of everything under it to its own screen rect (the
// viewport of a scroll list), so rows scrolled out of view can neither be seen nor pressed.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;

class RectMask2D final : public Component {
public:
    // The intersection of the enabled masks at and above `go` (nothing when none clips it).
    static std::optional<Rect> ClipFor(const GameObject* go);
};

}  // namespace engine
