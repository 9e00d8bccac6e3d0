/*
 * Takes a video from preparation to its continue button. Start launches Playback and subscribes to
 * the player's loop-point event. When that fires, EndReached parks the picture, raises OnEnd and
 * schedules ShowContinueButton; OnClickContinue later tells the subscribers and hides the picture
 * and the player.
 */
#include "game/intro/DefaultVideoPlayer.h"

#include "engine/core/ClassSlot.h"
#include "game/intro/VideoSurface.h"

namespace game {
namespace {
// The event is static and outlives a world, so its subscribers are dropped at teardown. The comma
// expression runs the registration during static initialisation and yields true for the constant.
const bool registered = (engine::OnWorldTeardown([] { DefaultVideoPlayer::onClickContinue.Clear(); }), true);
}  // namespace

void DefaultVideoPlayer::Raise(const VideoEvent& event) {
    for (const auto& call : event)
        if (call) call();
}

void DefaultVideoPlayer::Start() {
    StartRoutine(Playback());
    if (videoPlayer) {
        // The handler holds a Ref and checks it on each call, so an event that comes after this
        // component is gone does nothing.
        engine::Ref<DefaultVideoPlayer> self(this);
        endToken_ = videoPlayer->loopPointReached.Subscribe([self](engine::VideoPlayer& p) {
            if (DefaultVideoPlayer* me = self.Get()) me->EndReached(p);
        });
    }
    if (skipButton) skipButton->SetActive(true);
    if (continueButton) continueButton->SetActive(false);
}

void DefaultVideoPlayer::OnDestroy() {
    // A token of 0 means no subscription, hence the test here and the reset below.
    if (videoPlayer && endToken_) videoPlayer->loopPointReached.Unsubscribe(endToken_);
    endToken_ = 0;
}

engine::Routine DefaultVideoPlayer::Playback() {
    if (!videoPlayer) co_return;
    videoPlayer->Prepare();
    // A single wait, not a loop: after one second playback goes ahead whether or not the clip
    // reports that it is prepared.
    if (!videoPlayer->isPrepared()) co_await engine::WaitForSeconds(1.0f);
    // Tested again because the player may have been destroyed during the wait.
    if (!videoPlayer) co_return;
    Raise(OnStart);
    if (rawImage) {
        VideoSurface* surface = rawImage->gameObject()->GetComponent<VideoSurface>();
        if (!surface) surface = rawImage->gameObject()->AddComponent<VideoSurface>();
        // Set before Refresh, which returns at once without a player.
        surface->player = videoPlayer.Get();
        surface->Refresh();
    }
    videoPlayer->Play();
}

void DefaultVideoPlayer::EndReached(engine::VideoPlayer& source) {
    once = true;
    // A clip of 300 frames is moved to frame 295 and then paused there.
    source.SetFrame(source.frameCount() - 5);
    source.Pause();
    if (lastFrame) lastFrame->SetActive(true);
    canSkip = true;
    Invoke("ShowContinueButton", 1.0f, &DefaultVideoPlayer::ShowContinueButton);
    Raise(OnEnd);
}

void DefaultVideoPlayer::ShowContinueButton() {
    if (skipButton) skipButton->SetActive(false);
    if (continueButton) continueButton->SetActive(true);
}

void DefaultVideoPlayer::OnClickContinue() {
    onClickContinue.Invoke();
    if (rawImage) rawImage->gameObject()->SetActive(false);
    if (videoPlayer) videoPlayer->gameObject()->SetActive(false);
}

}  // namespace game
