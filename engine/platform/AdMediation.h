// The ad-mediation SDK the game shows its ads through: initialise; load, check and show
// interstitials, plain videos and rewarded videos by placement tag; native ads (a picture, a
// title and a call to action) by tag and layout, with impression and click reports. Every
// answer is an event delivered on a later frame of the main thread; each carries the ad kind's
// text ("INTERSTITIAL", "VIDEO", "REWARD_AD", "NATIVE_AD"), the tag and, for errors, a message.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/RgbaImage.h"

namespace engine {

enum class AdKind { Interstitial = 0, Video = 1, RewardedVideo = 2, Native = 3 };
const char* AdKindText(AdKind kind);

enum class NativeAdLayout { SquareSmall = 0, SquareMedium = 1, SquareLarge = 2 };
const char* NativeAdLayoutName(NativeAdLayout layout);
int NativeAdPictureSize(NativeAdLayout layout);  // pixels per side

struct AdEvent {
    AdEvent() = default;
    AdEvent(AdKind k, std::string t, std::string m = {}) : kind(k), tag(std::move(t)), message(std::move(m)) {}
    AdKind kind = AdKind::Interstitial;
    std::string tag;
    std::string message;  // errors
    // Reward validated only:
    std::string rewardName;
    int rewardAmount = 0;
    bool rewardValid = false;
    const char* kindText() const { return AdKindText(kind); }
};

struct NativeAd {
    int id = 0;
    std::string tag;
    NativeAdLayout layout = NativeAdLayout::SquareSmall;
    std::string title;
    std::string body;
    std::string callToAction;
    std::string clickUrl;
    // Null until LoadNativeAdImage has delivered it.
    std::shared_ptr<const RgbaImage> image;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    static AdMediation& Instance();
    template <typename T>
    static T* Install(std::unique_ptr<T> sdk) {
        T* raw = sdk.get();
        InstallRaw(std::move(sdk));
        return raw;
    }

    virtual void Initialize() = 0;  // onConfigLoaded on a later frame
    virtual bool IsInitialized() const = 0;

    // Interstitial, Video and RewardedVideo.
    virtual void Load(AdKind kind, const std::string& tag) = 0;
    virtual bool IsReady(AdKind kind, const std::string& tag) const = 0;
    virtual void Show(AdKind kind, const std::string& tag) = 0;

    void LoadInterstitial(const std::string& tag) { Load(AdKind::Interstitial, tag); }
    void LoadVideo(const std::string& tag) { Load(AdKind::Video, tag); }
    void LoadRewardedVideo(const std::string& tag) { Load(AdKind::RewardedVideo, tag); }
    bool IsInterstitialReady(const std::string& tag) const { return IsReady(AdKind::Interstitial, tag); }
    bool IsVideoReady(const std::string& tag) const { return IsReady(AdKind::Video, tag); }
    bool IsRewardedVideoReady(const std::string& tag) const { return IsReady(AdKind::RewardedVideo, tag); }
    void ShowInterstitial(const std::string& tag) { Show(AdKind::Interstitial, tag); }
    void ShowVideo(const std::string& tag) { Show(AdKind::Video, tag); }
    void ShowRewardedVideo(const std::string& tag) { Show(AdKind::RewardedVideo, tag); }

    virtual void LoadNativeAd(const std::string& tag, NativeAdLayout layout) = 0;
    // The native ad last loaded for that layout and tag, or null.
    virtual std::shared_ptr<NativeAd> GetNativeAd(NativeAdLayout layout, const std::string& tag) const = 0;
    // Fills ad->image, then calls onLoaded (on a later frame).
    virtual void LoadNativeAdImage(const std::shared_ptr<NativeAd>& ad, std::function<void()> onLoaded) = 0;
    virtual void ReportImpression(const NativeAd& ad) = 0;
    virtual void ReportClick(const NativeAd& ad) = 0;

    // The full-screen ad on screen, if any.
    virtual bool IsShowing() const = 0;
    virtual float secondsUntilClosable() const = 0;  // 0 once the close button shows
    virtual bool Close() = 0;                        // the close button: false while it is not there
    virtual void Click() = 0;                        // a tap on the ad

    Event<> onConfigLoaded;
    Event<const AdEvent&> onAdAvailable;
    Event<const AdEvent&> onAdNotAvailable;
    Event<const AdEvent&> onAdWillDisplay;
    Event<const AdEvent&> onAdDidDisplay;
    Event<const AdEvent&> onAdClicked;
    Event<const AdEvent&> onAdClosed;
    Event<const AdEvent&> onAdError;
    Event<const AdEvent&> onRewardValidated;

private:
    static void InstallRaw(std::unique_ptr<AdMediation> sdk);
};

}  // namespace engine
