/*
 * Plays a clip by turning elapsed time into a frame number and drawing that frame into one reused
 * picture and sprite. Prepare sets up the picture for the current clip, Play and SetFrame call it
 * when needed, and Update advances the time. Comparing preparedClip_ with clip is how a swapped
 * clip is noticed.
 */
#include "engine/platform/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void VideoPlayer::Prepare() {
    if (!clip || clip->frameCount <= 0 || !clip->draw || clip->frameRate <= 0) {
        Log::Error(Log::Cat("VideoPlayer ", gameObject() ? gameObject()->Path() : std::string("?"),
                            ": no playable clip to prepare"));
        return;
    }
    if (prepared_ && preparedClip_ == clip.get()) return;
    prepared_ = true;
    preparedClip_ = clip.get();
    texture_ = RgbaImage(clip->width, clip->height);
    // No frame has this number, so the Draw below runs even if the new clip shows the same frame
    // number as the old one.
    drawnFrame_ = -1;
    frame_ = std::clamp(frame_, 0L, clip->frameCount - 1);
    Draw(frame_);
    // Listeners run inside this call, before Play has marked the player as playing.
    prepareCompleted.Invoke(*this);
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) return;
    Prepare();
    if (!prepared_) return;
    // Noted only when playback starts, so calling Play again while playing does not cost a frame
    // of progress.
    if (!playing_) startedFrame_ = Time::frameCount();
    playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    prepared_ = false;
    preparedClip_ = nullptr;
    frame_ = 0;
    time_ = 0;
    drawnFrame_ = -1;
}

void VideoPlayer::SetFrame(long frame) {
    if (!prepared_) Prepare();
    if (!prepared_) return;
    frame_ = std::clamp(frame, 0L, clip->frameCount - 1);
    time_ = frame_ / static_cast<double>(clip->frameRate);
    Draw(frame_);
}

void VideoPlayer::Draw(long frame) {
    if (frame == drawnFrame_) return;
    // The picture still holds the previous frame here, so the clip's function has to paint over
    // what it wants gone.
    clip->draw(frame, texture_);
    drawnFrame_ = frame;
    ++textureVersion_;
    if (!sprite_) sprite_ = std::make_shared<Sprite>();
    sprite_->name = clip->name;
    sprite_->SetPixels(texture_.width(), texture_.height(), texture_.pixels());
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::Update() {
    if (!playing_ || !prepared_) return;
    if (startedFrame_ == Time::frameCount()) return;  // no time has passed since Play
    if (clip.get() != preparedClip_) {
        // The clip was swapped while playing: start the new one from its beginning.
        prepared_ = false;
        frame_ = 0;
        time_ = 0;
        Prepare();
        if (!prepared_) {
            playing_ = false;
            return;
        }
    }
    time_ += useGameTime ? Time::deltaTime() : Time::unscaledDeltaTime();
    const double length = clip->length();
    if (time_ >= length) {
        if (isLooping) {
            // Keeps the overshoot so loops don't drift: 3.02 s in a 3 s clip continues at 0.02 s.
            // A step spanning several loops still reports one end.
            time_ = std::fmod(time_, length);
        } else {
            // The time stays at the end, so playing from the start again takes a Stop or
            // SetFrame(0) first.
            time_ = length;
            playing_ = false;
            frame_ = clip->frameCount - 1;
            Draw(frame_);
            loopPointReached.Invoke(*this);
            return;
        }
        loopPointReached.Invoke(*this);
        if (!playing_) return;  // a listener paused it or jumped elsewhere
    }
    // The small addition absorbs rounding: a product of 2.9999999 counts as frame 3, not 2.
    frame_ = std::clamp(static_cast<long>(std::floor(time_ * clip->frameRate + 1e-6)), 0L, clip->frameCount - 1);
    Draw(frame_);
}

void VideoPlayer::OnDisable() { playing_ = false; }

}  // namespace engine
