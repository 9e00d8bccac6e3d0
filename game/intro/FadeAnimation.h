// The fade's animation: the state "FadeIn" covers the screen with the overlay (its opacity runs
// to 1), raises OnBecomeVisible on the FadeController while covered, then uncovers it and raises
// OnFadeComplete. It runs in real time so that a stopped game clock cannot hold a transition.
// Playing it again while it runs starts it over. The overlay takes touches only while it shows.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class FadeAnimation : public engine::Component {
public:
    float coverTime = 0.3f;    // seconds to cover the screen
    float holdTime = 0.1f;     // seconds fully covered
    float revealTime = 0.35f;  // seconds to uncover

    // Plays a state by name; only "FadeIn" exists (anything else is reported and dropped).
    void Play(const std::string& state);
    bool isPlaying() const { return playing_; }
    void Awake() override;

private:
    engine::Routine FadeIn();
    void SetOpacity(float alpha);
    engine::Routine running_;
    bool playing_ = false;
};

}  // namespace game
