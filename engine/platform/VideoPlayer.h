// A component that plays a VideoClip: prepare, play, pause, jump to a frame, loop or stop at the
// end. The current frame is kept as pixels and as a UI sprite whose version grows when it
// changes, so an Image showing sprite() plays the video. Playback runs in real frame time by default, like a
// phone's video decoder; loopPointReached fires once each time the end is reached.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/VideoClip.h"
#include "engine/ui/Sprite.h"

namespace engine {

class VideoPlayer : public Component {
public:
    std::shared_ptr<VideoClip> clip;
    bool isLooping = false;
    bool playOnAwake = false;
    bool useGameTime = false;  // follow the game's time scale instead of real time

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> loopPointReached;

    // A procedural clip needs no loading: preparing draws the first frame at once.
    void Prepare();
    bool isPrepared() const { return prepared_; }
    void Play();
    void Pause();
    void Stop();  // back to frame 0, not prepared
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return prepared_ && !playing_; }

    long frame() const { return frame_; }
    void SetFrame(long frame);  // clamped to the clip; draws that frame
    long frameCount() const { return clip ? clip->frameCount : 0; }
    float frameRate() const { return clip ? clip->frameRate : 0.0f; }
    double time() const { return time_; }

    const RgbaImage& texture() const { return texture_; }
    std::uint64_t textureVersion() const { return textureVersion_; }
    // The same frame for the UI (null until prepared); the same sprite object for the whole clip.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Draw(long frame);

    bool prepared_ = false;
    bool playing_ = false;
    long frame_ = 0;
    long drawnFrame_ = -1;
    double time_ = 0;
    std::uint64_t startedFrame_ = 0;
    RgbaImage texture_;
    std::uint64_t textureVersion_ = 0;
    std::shared_ptr<Sprite> sprite_;
    const VideoClip* preparedClip_ = nullptr;
};

}  // namespace engine
