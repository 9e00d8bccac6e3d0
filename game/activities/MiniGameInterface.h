// The contract between the activity launcher and whatever it opens: a job's mini-game receives
// its success and failure callbacks and calls exactly one of them; an activity menu receives the
// completion callback (multiplier, detail text, cancelled flag) and reports through it once.
#pragma once
#include <functional>
#include <string>

namespace game {

using JobCallback = std::function<void()>;
using ActivityCompleteCallback = std::function<void(float winRatio, const std::string& detail, bool isCanceled)>;

class MiniGameInterface {
public:
    virtual ~MiniGameInterface() = default;
    virtual void OnJobDone(JobCallback JobComplete, JobCallback JobFail) = 0;
    virtual void OnActivityDone(ActivityCompleteCallback OnActivityComelete) = 0;
};

}  // namespace game
