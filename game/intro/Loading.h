// The loading screen's controller: opened for the LOADING mode, it survives the scene switch it
// causes. One second after it opens it loads SceneName in the background; its bar runs to 80 %
// while the scene loads, then on to 100 % once that scene is active, and the screen fades away
// and destroys itself when the fade ends.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/core/Seams.h"

namespace game {

class Loading : public engine::Component {
public:
    // The scene to load next; written by Restart and by menu navigation before they enter LOADING.
    static inline std::string& SceneName = Seams::loadingSceneName;

    engine::Ref<engine::Image> loadingFill;
    float fillSpeed = 150;  // percent per second
    float targetFill = 80;  // percent the bar may reach while the scene still loads
    float fillTimer = 0;    // percent shown

    void Start() override;
    void LoadScene();
    void OnFadeComplete();

private:
    engine::Routine SceneWatch();
    engine::Routine BarAnimation();
};

}  // namespace game
