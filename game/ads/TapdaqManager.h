// The game's wrapper around the ad-mediation SDK (engine::AdMediation): placement tags, one
// readiness flag per full-screen kind, the fall-back chain rewarded -> video -> interstitial when
// the SDK has no inventory, the game paused (time scale 0) and silenced while an ad is on screen,
// the requester's closing callback, and the two native cross-promotion pictures with a default
// picture and link. Reached through SingeltonBase::Instance; only the registered instance listens
// to the SDK. The SDK is the one installed when the wrapper is enabled.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ClassSlot.h"
#include "engine/core/Event.h"
#include "engine/platform/AdMediation.h"
#include "engine/ui/Sprite.h"
#include "game/ads/AdTypes.h"
#include "game/core/SingeltonBase.h"

namespace engine {
class Image;
}

namespace game {

class TapdaqManager : public SingeltonBase<TapdaqManager> {
public:
    using AdAvailableDelegate = std::function<void(AdTypes type, AdSizes size)>;
    using RewardUserDelegate = std::function<void()>;

    std::string interstitialTag = "iadvert";
    std::string videoTag = "vadvert";
    std::string rewardeVideoTag = "radvert";
    std::string CrossPromotionTagOverall = "overall";
    std::string CrossPromotionTagCategory = "category";

    bool IsInterstitialAdLoaded = false;
    bool IsVideoAdLoaded = false;
    bool IsRewardedAdLoaded = false;

    // The size of the cross-promotion load in progress (one value for both panels).
    AdSizes CPLoadingSize = AdSizes::Large;

    std::shared_ptr<engine::Sprite> DefaultCPImageLarge;
    std::string DefaultCPURL;

    // Shared by every instance for the whole run (emptied at world teardown).
    static inline std::shared_ptr<engine::NativeAd> overallNativeAd;
    static inline std::shared_ptr<engine::NativeAd> categoryNativeAd;
    static inline std::shared_ptr<engine::Sprite> overallCPSmall;
    static inline std::shared_ptr<engine::Sprite> categoryCPSmall;
    static inline std::shared_ptr<engine::Sprite> overallCPLarge;
    static inline std::shared_ptr<engine::Sprite> categoryCPLarge;
    static inline std::function<void()> onReady;
    static inline AdAvailableDelegate onAdAvailable;
    // The closing callback of the ad on screen; empty when none.
    static inline RewardUserDelegate rewardUserDelegate;

    void OnEnable() override;
    void OnDisable() override;

    void InitTapdaq(AdAvailableDelegate adAvailable, std::function<void()> ready);

    void LoadAd(AdTypes adType);
    void LoadInterstitial();
    void LoadVideo();
    void LoadRewardedVideo();

    void ShowInterstitial(RewardUserDelegate onClosed = nullptr);
    void ShowVideo(RewardUserDelegate onClosed = nullptr);
    void ShowRewardedVideo(RewardUserDelegate onClosed = nullptr);
    bool IsRewardedAdReady();

    void LoadCrossPromotion(AdTypes adType, AdSizes size);
    bool IsCPLoaded(AdTypes adType, AdSizes size) const;
    void ShowCrosspromotionAd(engine::Image* image, AdTypes adType, AdSizes size);
    void ShowDefaultCP(engine::Image* image, AdTypes adType, AdSizes size);
    void CrosspromotionAction(const std::string& action, AdTypes adType);

    // SDK callbacks.
    void ConfigLoaded();
    void OnAdAvailable(const engine::AdEvent& e);
    void OnAdNotAvailable(const engine::AdEvent& e);
    void OnAdWillDisplay(const engine::AdEvent& e);
    void OnAdDidDisplay(const engine::AdEvent& e);
    void OnAdClicked(const engine::AdEvent& e);
    void OnAdClosed(const engine::AdEvent& e);
    void OnAdError(const engine::AdEvent& e);
    void OnRewardVideoValidated(const engine::AdEvent& e);

    // True from a show that reached the SDK until its ad-closed event.
    bool isAdShowing() const { return pausedForAd_; }

private:
    void cacheCPImage(AdTypes adType);
    // Shows one full-screen kind when its flag is set; false when nothing was shown.
    bool ShowKind(engine::AdKind kind, const std::string& tag, bool loaded);
    void PauseForAd();
    void ResumeAfterAd();

    engine::AdMediation* sdk_ = nullptr;
    struct Subscription {
        engine::EventToken config = 0, available = 0, notAvailable = 0, willDisplay = 0, didDisplay = 0, clicked = 0,
                           closed = 0, error = 0, validated = 0;
    } tokens_;
    bool pausedForAd_ = false;
};

}  // namespace game
