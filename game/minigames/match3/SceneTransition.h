// The end-of-level control of a puzzle popup (the win popup's collect button, the lose popup's
// close button, leaving from the pause popup). Used, it hides the cross-promotion at once and,
// `duration` seconds later (at once when 0), either runs the kit's own transition or, on a
// control that ends a job level, reports the job to the Match3MiniGame on the screen's root:
// completed when `isWin`, failed otherwise. The report is made once: `oneTimeCheck` starts true
// and is cleared by the first use, so a second press does nothing.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace game {

class SceneTransition : public engine::Component {
public:
    std::function<void()> onTransition;
    float duration = 0;
    bool isLevelEnd = false;
    bool isWin = false;
    bool oneTimeCheck = true;
    engine::Ref<engine::Button> button;  // pressing it performs the transition

    void Awake() override;
    void PerformTransition();

private:
    void Transition();
};

}  // namespace game
