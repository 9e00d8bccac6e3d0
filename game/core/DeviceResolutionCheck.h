// Widens the interface's reference layout on very wide screens: before the canvas's first frame,
// a screen of aspect 1.9 or more gets the reference width 1450 (the height is kept).
#pragma once
#include "engine/core/Component.h"

namespace game {

class DeviceResolutionCheck : public engine::Component {
public:
    static constexpr float wideAspect = 1.9f;
    static constexpr float wideReferenceWidth = 1450.0f;

    void Start() override;
};

}  // namespace game
