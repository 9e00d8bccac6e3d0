// One row of a task panel: shows an activity (name in its category colour, description, cost,
// rewards, icon, video badge, lock), starts it from its button, and pays it when the launcher
// reports the result: the detail's amounts (the activity's own where the detail gives 0), with
// health, happiness and family scaled by the multiplier and rounded down.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/Activities.h"

namespace game {

class ActivityContainer : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::Text> descriptionText;
    // Each amount text sits in its own group object, shown or hidden with it.
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::Text> familyText;
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Text> happinessText;
    engine::Ref<engine::Button> startTaskButton;
    engine::Ref<engine::GameObject> videoIcon;
    engine::Ref<engine::GameObject> lockedImage;
    engine::Ref<engine::Text> unlockText;

    std::int32_t activityIndex = 0;
    std::shared_ptr<Activities> activity;

    std::string familyTextColorCode = "0095ED";
    std::string happinessTextColorCode = "FF7C00";
    std::string healthTextColorCode = "EF5C8C";

    void Awake() override;

    void SetActivityData(std::int32_t index, std::shared_ptr<Activities> shown);
    void StartActivity();
    void OnActivityCompletion(float multiplier, const std::string& detail);
    void OnActivityCompletion(float happiness, float health, float family, float coins, float XP);
    void GetDetail(const std::string& detail, float multiplier, float& coins, float& Family, float& Health,
                   float& Happiness, float& XP) const;
    void OnActivityCancelled();

    // The launcher's fall-back when this row's widget has been reused for another activity
    // meanwhile: pays the activity that was started, whatever the row shows now.
    void CompleteStarted(const std::shared_ptr<Activities>& started, float multiplier, const std::string& detail);

private:
    void Pay(const std::shared_ptr<Activities>& paid, float happiness, float health, float family, float coins,
             float XP);
    static void GetDetailFor(const Activities* a, const std::string& detail, float multiplier, float& coins,
                             float& Family, float& Health, float& Happiness, float& XP);
    static void MarkEventHappening(const Activities& a, bool happening);
};

}  // namespace game
