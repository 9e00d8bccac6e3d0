// What a video is drawn on: copies the current frame of a video player into the picture of an
// Image on the same object (a raw image) whenever the player draws a new frame.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/VideoPlayer.h"

namespace game {

class VideoSurface : public engine::Component {
public:
    engine::Ref<engine::VideoPlayer> player;
    void LateUpdate() override;
    // Copies the frame now (when there is a new one).
    void Refresh();

private:
    std::uint64_t shownVersion_ = 0;
};

}  // namespace game
