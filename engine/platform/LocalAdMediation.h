// The ad-mediation SDK simulated in the game: configurable fill and load latency per ad kind,
// the full-screen ad's lifecycle with its overlay (Overlays.h), and native ads with a generated
// picture. Timing is real frame time, so a paused game (time scale 0) still gets its answers.
#pragma once
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "engine/core/Object.h"
#include "engine/platform/AdMediation.h"

namespace engine {

class GameObject;

// A load answers after loadLatency: available with probability fill[kind] (0 never, 1 always),
// else not available. A shown ad reports will display and did display on the next frame; its
// close button appears after secondsUntilClosable; closing reports reward validated (rewarded
// videos only), then closed. With autoClose the ad closes itself autoCloseDelay after its close
// button appears, so unattended runs never stay stuck behind an ad.
struct AdSimulatorSettings {
    float fill[4] = {1, 1, 1, 1};  // by AdKind
    float loadLatency = 1.0f;
    float secondsUntilClosable = 5.0f;
    bool autoClose = true;
    float autoCloseDelay = 1.0f;  // after the close button appears
    std::string rewardName = "Reward";
    int rewardAmount = 1;
    std::uint32_t seed = 1;
};

class LocalAdMediation : public AdMediation {
public:
    explicit LocalAdMediation(AdSimulatorSettings settings = {});
    ~LocalAdMediation() override;
    static LocalAdMediation* Current();

    void SetFill(AdKind kind, float fill);
    void SetLoadLatency(float seconds) { settings_.loadLatency = seconds < 0 ? 0 : seconds; }
    void SetSecondsUntilClosable(float seconds) { settings_.secondsUntilClosable = seconds < 0 ? 0 : seconds; }
    void SetAutoClose(bool autoClose) { settings_.autoClose = autoClose; }
    const AdSimulatorSettings& settings() const { return settings_; }

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void Load(AdKind kind, const std::string& tag) override;
    bool IsReady(AdKind kind, const std::string& tag) const override;
    void Show(AdKind kind, const std::string& tag) override;
    void LoadNativeAd(const std::string& tag, NativeAdLayout layout) override;
    std::shared_ptr<NativeAd> GetNativeAd(NativeAdLayout layout, const std::string& tag) const override;
    void LoadNativeAdImage(const std::shared_ptr<NativeAd>& ad, std::function<void()> onLoaded) override;
    void ReportImpression(const NativeAd& ad) override;
    void ReportClick(const NativeAd& ad) override;

    bool IsShowing() const override { return showing_.active; }
    float secondsUntilClosable() const override;
    bool Close() override;
    void Click() override;

    AdKind showingKind() const { return showing_.kind; }
    const std::string& showingTag() const { return showing_.tag; }
    int impressions() const { return impressions_; }
    int clicks() const { return clicks_; }

private:
    enum class LoadState { Idle, Loading, Ready };
    struct Showing {
        bool active = false;
        AdKind kind = AdKind::Interstitial;
        std::string tag;
        double shownAt = 0;
        int serial = 0;
    };
    void Post(Event<const AdEvent&>& event, AdEvent e, float delay = 0);
    void Fail(AdKind kind, const std::string& tag, const std::string& why);
    bool Filled(AdKind kind);

    AdSimulatorSettings settings_;
    bool initialized_ = false;
    std::map<std::pair<AdKind, std::string>, LoadState> loads_;
    std::map<std::pair<NativeAdLayout, std::string>, std::shared_ptr<NativeAd>> natives_;
    std::map<std::pair<NativeAdLayout, std::string>, bool> nativeLoading_;
    Showing showing_;
    int serial_ = 0;
    int nextNativeId_ = 1;
    int impressions_ = 0;
    int clicks_ = 0;
    Ref<GameObject> overlay_;
    std::mt19937 rng_;
    std::shared_ptr<int> lifeline_ = std::make_shared<int>(0);
};

// The picture of a simulated native ad: a small house scene with the game's name, varied by id.
RgbaImage MakeNativeAdPicture(int size, int id);

}  // namespace engine
