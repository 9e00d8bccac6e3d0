// A full-screen video with skip and continue buttons. It starts playback before its first frame
// (waiting one second once when the clip is not prepared at once); at the end it rests on the
// fifth frame from the end, shows the last-frame still, and a second later swaps the skip button
// for the continue button. Continue fires onClickContinue and hides the video.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/ui/Image.h"

namespace game {

class DefaultVideoPlayer : public engine::Component {
public:
    using OnClickContineDelegate = std::function<void()>;
    // Scene-configured calls, raised in order.
    using VideoEvent = std::vector<std::function<void()>>;

    static inline engine::Event<> onClickContinue;

    engine::Ref<engine::GameObject> firstFrame;
    engine::Ref<engine::GameObject> lastFrame;
    engine::Ref<engine::Image> rawImage;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::GameObject> skipButton;
    engine::Ref<engine::GameObject> continueButton;

    bool once = false;
    bool canSkip = false;
    bool isSkiped = false;

    VideoEvent OnStart;
    VideoEvent OnEnd;

    void Start() override;
    void OnDestroy() override;

    virtual void OnClickContinue();
    void ShowContinueButton();
    void EndReached(engine::VideoPlayer& source);

protected:
    engine::Routine Playback();
    static void Raise(const VideoEvent& event);
    engine::EventToken endToken_ = 0;
};

}  // namespace game
