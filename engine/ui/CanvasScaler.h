// How big one canvas unit is on screen. With ScaleWithScreenSize the UI is authored for a
// reference resolution and scaled by a blend (in log space) of the width and height ratios:
// match 0 follows the width, 1 the height, 0.5 the geometric mean. Read from Screen each time.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;  // 0..1
    float scaleFactor = 1;            // ConstantPixelSize

    float ScaleFactor() const;
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);
};

}  // namespace engine
