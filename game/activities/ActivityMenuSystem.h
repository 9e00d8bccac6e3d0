// The mini-game host: steps through the screens of one activity menu (choice popups, a game, a
// progress bar, the completion popup), keeps the one completion record they fill in, and reports
// it to the launcher. Screens are built from templates under the host; going back from a screen
// whose back target is negative reports a cancellation. The end shows the HUD again, returns to
// GAMEPLAY (unless the rate-us question is up) and destroys the host with its screens.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/activities/MiniGameCompletionData.h"
#include "game/activities/MiniGameInterface.h"
#include "game/content/Activities.h"

namespace game {

struct MiniGameMenu {
    enum class PreviousStateMode : std::int32_t { UseStack = 0, Custom = 1 };

    std::string Name;
    std::string screenPath;
    std::vector<std::int32_t> NextState;
    PreviousStateMode previousStateMode = PreviousStateMode::UseStack;
    std::int32_t PreviousState = 0;
    bool autoDestroy = true;
    bool enableLoadingOnStart = false;
    bool enableLoadingOnEnd = false;
    std::int32_t index = 0;
};

class ActivityMenuSystem : public engine::Component, public MiniGameInterface {
public:
    static constexpr const char* LoadingMenuPath = "ActivityMenus/LOADING";

    ActivityCompleteCallback OnActivityComelete;
    // The screens, set by the template; never resized once the host is alive.
    std::vector<MiniGameMenu> AllMenu;
    MiniGameMenu* currentMenu = nullptr;
    MiniGameMenu* previousMenu = nullptr;
    engine::Ref<engine::GameObject> StateObject;
    std::shared_ptr<MiniGameCompletionData> completionData;
    bool isCompletionDataInitialize = false;
    bool isNext = true;

    // The launcher's current activity (null outside an activity).
    std::shared_ptr<Activities> currentActivity() const;

    void Awake() override;

    void OnJobDone(JobCallback, JobCallback) override {}
    void OnActivityDone(ActivityCompleteCallback callback) override { OnActivityComelete = std::move(callback); }

    void Next(std::int32_t index);
    void Previous();
    void OnActivityComeleted(bool isCanceled);
    void EndActivity();
    void InitializeCompletionData();
    void InstantiateLoading(bool isActivityEnd);
    void OnTransitionComplete();
    void OnEndActivity();

    // True once the record has been reported in this sequence.
    bool hasReported() const { return reported_; }

private:
    void Enter();
    bool reported_ = false;
};

}  // namespace game
