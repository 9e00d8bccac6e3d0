// The activity launcher: turns a chosen activity or job into play and routes its end back to the
// reward. An activity is matched by name (letter case ignored) to the scene's action entry, which
// may switch the mode, open an activity menu and sets the mother walking; its end comes back
// through OnActionComplete and is paid by the row that started it. A job opens its mini-game
// behind the loading overlay and is paid (stars × reward, plus experience) when the overlay at
// its end closes. At most one activity and one job are current; a pending completion is replaced
// by a newer one.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/activities/ActivityActions.h"
#include "game/activities/MiniGameInterface.h"
#include "game/content/Activities.h"
#include "game/content/Jobs.h"

namespace game {

class ActivityActionManager : public engine::Component {
public:
    using OnActivityDelegate = engine::Event<const ActivityActions*>;
    using RowCallback = std::function<void(float multiplier, const std::string& detail)>;

    static inline engine::ClassSlot<ActivityActionManager> Instance;
    // Raised when an activity starts (with its entry) and when it ends (with none).
    static inline OnActivityDelegate onActionStart;
    static inline OnActivityDelegate onActionEnd;

    static constexpr const char* LoadingMenuPath = "ActivityMenus/LOADING";

    std::string ActionName;
    std::vector<JobActions> allJobs;
    std::vector<ActivityActions> allActivityActions;
    std::string activityCompletePath;
    std::string MiniGameFolder = "MiniGames/";
    std::string ActivityMenuSystemFolder = "ActivityMenusSystem/";
    RowCallback OnActionCompleteCallback;
    std::int32_t levelNo = 0;
    std::int32_t currentActivityId = 0;
    std::int32_t feedBackCount = 0;
    engine::Ref<engine::GameObject> currentJobObject;
    // Stars of the job level just finished; written by the job's mini-game before it opens the
    // paying overlay.
    std::int32_t jobStars = 0;

    const Jobs& currentJob() const { return currentJob_; }
    const std::shared_ptr<Activities>& currentActivity() const { return currentActivity_; }

    void Awake() override;
    void OnDestroy() override;

    void CheckCurrentActivity(const std::shared_ptr<Activities>& activity, RowCallback OnActionComplete);
    void MarkActivityComplete(float delay);
    void MarkActivityComplete();
    void OnActionComplete(float multiplier, const std::string& detail, bool isCanceled);
    void CallPlayerAction(const std::string& actionName);
    void CheckCurrentJob(const Jobs& job, JobCallback OnJobSuccess, JobCallback OnJobFail);
    void AddJobReward();
    void EnableJobJobOject();
    engine::GameObject* InstantiateLoading();
    // The completion callback every activity menu receives.
    ActivityCompleteCallback CompletionCallback();

private:
    void OnActivityStart(const ActivityActions& action, RowCallback callback);
    void OnJobStartAction(const JobActions& action, JobCallback OnJobSuccess, JobCallback OnJobFail);
    void ShowRateUsPanel();

    Jobs currentJob_;
    std::shared_ptr<Activities> currentActivity_;
};

}  // namespace game
