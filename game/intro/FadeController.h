// The full-screen fade that hides every transition. Its animation covers the screen, raises
// OnBecomeVisible while covered and OnFadeComplete at its end; each runs the callback the current
// user set just before starting the fade (a second fade replaces the first one's callbacks).
// The first controller registers itself; later ones stay unregistered.
#pragma once
#include <functional>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/intro/FadeAnimation.h"

namespace game {

class FadeController : public engine::Component {
public:
    using OnFadeEnd = std::function<void()>;

    static inline engine::ClassSlot<FadeController> Instance;

    OnFadeEnd onFadeEnd;
    OnFadeEnd onBecomeVisible;

    engine::Ref<engine::Image> image;
    engine::Ref<FadeAnimation> animator;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetFadeIn();
    // Animation events.
    void OnFadeComplete();
    void OnBecomeVisible();
};

}  // namespace game
