// One row of the jobs panel: a job's icon, name, description, costs and reward per star, locked
// until the player reaches its level. Its start takes the costs (whether or not the job could
// start) and hands the job to the launcher; a success counts the job, rests the row for a few
// seconds and reopens the jobs panel; a failure changes nothing else.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/Jobs.h"

namespace game {

class JobContainer : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::Text> descriptionText;
    // Each cost text sits in its own group object.
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Text> happinessText;
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::GameObject> lockedImage;
    engine::Ref<engine::Text> unlockText;
    Jobs job;

    void Awake() override;

    void SetJobData(const Jobs& shown);
    void UpdateJobUI();
    void OnStartClicked();
    void OnJobCompleted();
    void OnJobFailed();
    // Visible with its lock hidden.
    bool IsActive() const;
};

}  // namespace game
