// Sends the game's events as app events of the social SDK. It starts the SDK at creation and
// retries at once until the start succeeds, re-activates the app when the game returns from the
// background, and sends the mission and tutorial events with their parameter. Every new manager
// registers (the last one wins).
#pragma once
#include <string>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"

namespace game {

class FBAnalyticsManager : public engine::Component {
public:
    static inline engine::ClassSlot<FBAnalyticsManager> Instance;

    bool isInitializing = false;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void LogDesignEvent(const std::string& name);
    void LogTutorialCompleteEvent();
    void LogHappinessMissionCompleteEvent(const std::string& name);
    void LogHealthMissionCompleteEvent(const std::string& name);
    void LogFamilyMissionCompleteEvent(const std::string& name);
    void LogJobMissionCompleteEvent(const std::string& name);

    void InitFB();
    void FacebookInitCallback();

private:
    void LogMission(const std::string& eventName, const std::string& name);
};

}  // namespace game
