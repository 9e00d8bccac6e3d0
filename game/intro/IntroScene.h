// The first scene's component: before its first frame it loads the saved preferences and starts
// loading the gameplay scene in the background (the engine switches when it is ready). It does
// not start playback itself: the scene's player plays the splash on its own, and the end of the
// clip shows the last-frame still. Continue and the scene's transition event start the same load.
#pragma once
#include <string>

#include "game/intro/DefaultVideoPlayer.h"

namespace game {

class IntroScene : public DefaultVideoPlayer {
public:
    std::string mainMenuScene = "Gameplay";

    void Start() override;
    void OnClickContinue() override;
    void OnSceneTransition();
    void EndReached();

private:
    void LoadMainMenu();
};

}  // namespace game
