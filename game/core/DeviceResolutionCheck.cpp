/*
 * Compares the screen's aspect with a threshold once at start and widens the canvas scaler's
 * reference width if it is reached.
 */
#include "game/core/DeviceResolutionCheck.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

void DeviceResolutionCheck::Start() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    const int height = engine::Screen::height();
    if (!scaler || height <= 0) return;
    // 2400 by 1080 gives about 2.22 and is widened; 1920 by 1080 gives 1.78 and is not.
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(height);
    if (aspect >= wideAspect) scaler->referenceResolution.x = wideReferenceWidth;
}

}  // namespace game
