// When the game asks for rewarded videos and cross-promotion panels, and the one place where a
// closed video becomes a reward: rewardUser broadcasts the RewardType the video was asked for,
// and each listener acts on its own kind only. A missing rewarded video falls back to a plain
// video, then to an interstitial, then to the "no ads" dialog. It also keeps the count of
// completed activities that the completion popup and the rate-us rule read. The first manager
// survives scene loads; a later one removes itself. The Amazon build neither shows nor rewards.
#pragma once
#include <cstdint>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ads/RewardType.h"

namespace game {

class AdsManager : public engine::Component {
public:
    static inline engine::ClassSlot<AdsManager> Instance;
    // Emptied at world teardown; listeners subscribe in OnEnable and unsubscribe in OnDisable.
    static inline engine::Event<RewardType> rewardUser;

    RewardType rewardType = RewardType::NONE;
    std::int32_t activityShowCount = 0;
    std::int32_t showAdAfterActivity = 3;
    bool showCategoryCP = false;
    // Real seconds since start when rewarded videos were last requested or shown; -1 until then.
    float rewardRequestTime = -1;

    // The ad layer holds a loaded plain video or interstitial.
    bool isvideoAdLoaded() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRewardedVideo(RewardType kind);
    void RewardVideoShown();
    void LoadRewardedVideo();
    void ShowCPOnLevelEnd();
    void HideCP();
    void ShowAdOnActivityComplete();

private:
    void SendrAdShowDesignTime();
    bool registered_ = false;
};

}  // namespace game
