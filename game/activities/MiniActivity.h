// Base of the mini-game screens that run inside an activity menu: before its first frame it
// finds the host at the root of its own hierarchy and shares the host's completion record.
// OnEndActivity moves the host on by outcome 0 (normally to the completion or game-end popup).
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/activities/MiniGameCompletionData.h"

namespace game {

class ActivityMenuSystem;

class MiniActivity : public engine::Component {
public:
    engine::Ref<ActivityMenuSystem> menuSystem;
    std::shared_ptr<MiniGameCompletionData> completionData;

    void Start() override;
    virtual void OnEndActivity();
    // Links to the host now (Start does it too); true when there is one.
    bool LinkHost();
};

}  // namespace game
