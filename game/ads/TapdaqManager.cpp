/*
 * Wraps the ad mediation SDK for the game: it requests ads, shows them with the game paused, and
 * caches cross-promotion pictures. Requests go out through the Load methods and answers come back
 * as SDK events, which set or clear a loaded flag per full-screen kind. The Show methods read that
 * flag, and OnAdClosed resumes the game and runs the requester's callback. Cross-promotion takes a
 * second path: the native ad arrives, its image is loaded, and cacheCPImage makes the sprite that
 * ShowCrosspromotionAd later puts on a card. OnEnable must have subscribed before an answer can be
 * heard.
 */
#include "game/ads/TapdaqManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Image.h"
#include "game/ads/TapdaqGAHelper.h"
#include "game/audio/SoundManager.h"
#include "game/core/Reach.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
using engine::AdKind;
using engine::Log;
using E = TapdaqGAEvents;

// These members are static and outlive a world. Dropping them here keeps pictures of an old world,
// and callbacks that may point into it, from reaching the next one.
const bool teardownRegistered = (engine::OnWorldTeardown([] {
                                     TapdaqManager::overallNativeAd.reset();
                                     TapdaqManager::categoryNativeAd.reset();
                                     TapdaqManager::overallCPSmall.reset();
                                     TapdaqManager::categoryCPSmall.reset();
                                     TapdaqManager::overallCPLarge.reset();
                                     TapdaqManager::categoryCPLarge.reset();
                                     TapdaqManager::onReady = nullptr;
                                     TapdaqManager::onAdAvailable = nullptr;
                                     TapdaqManager::rewardUserDelegate = nullptr;
                                 }),
                                 true);

engine::AdMediation& Sdk() { return engine::AdMediation::Instance(); }

const char* Flag(bool value) { return value ? "True" : "False"; }

bool IsCP(AdTypes t) { return t == AdTypes::CPOverAll || t == AdTypes::CPCategory; }

}  // namespace

// The handlers capture a bare this, so they must be removed before the object goes: OnDisable does
// that with the tokens and the sdk_ kept here. A set sdk_ also means already subscribed, which
// makes a repeated call do nothing.
void TapdaqManager::OnEnable() {
    // A second wrapper brought in by a scene stays unregistered and must not hear the SDK twice.
    if (Instance.Peek() != this || sdk_) return;
    sdk_ = &Sdk();
    tokens_.config = sdk_->onConfigLoaded.Subscribe([this] { ConfigLoaded(); });
    tokens_.available = sdk_->onAdAvailable.Subscribe([this](const engine::AdEvent& e) { OnAdAvailable(e); });
    tokens_.notAvailable = sdk_->onAdNotAvailable.Subscribe([this](const engine::AdEvent& e) { OnAdNotAvailable(e); });
    tokens_.willDisplay = sdk_->onAdWillDisplay.Subscribe([this](const engine::AdEvent& e) { OnAdWillDisplay(e); });
    tokens_.didDisplay = sdk_->onAdDidDisplay.Subscribe([this](const engine::AdEvent& e) { OnAdDidDisplay(e); });
    tokens_.clicked = sdk_->onAdClicked.Subscribe([this](const engine::AdEvent& e) { OnAdClicked(e); });
    tokens_.closed = sdk_->onAdClosed.Subscribe([this](const engine::AdEvent& e) { OnAdClosed(e); });
    tokens_.error = sdk_->onAdError.Subscribe([this](const engine::AdEvent& e) { OnAdError(e); });
    tokens_.validated =
        sdk_->onRewardValidated.Subscribe([this](const engine::AdEvent& e) { OnRewardVideoValidated(e); });
}

void TapdaqManager::OnDisable() {
    // A game that loses its wrapper while an ad shows must not stay frozen and silent.
    if (pausedForAd_) ResumeAfterAd();
    if (!sdk_) return;
    // An SDK replaced since we subscribed took our listeners with it.
    if (sdk_ == &Sdk()) {
        sdk_->onConfigLoaded.Unsubscribe(tokens_.config);
        sdk_->onAdAvailable.Unsubscribe(tokens_.available);
        sdk_->onAdNotAvailable.Unsubscribe(tokens_.notAvailable);
        sdk_->onAdWillDisplay.Unsubscribe(tokens_.willDisplay);
        sdk_->onAdDidDisplay.Unsubscribe(tokens_.didDisplay);
        sdk_->onAdClicked.Unsubscribe(tokens_.clicked);
        sdk_->onAdClosed.Unsubscribe(tokens_.closed);
        sdk_->onAdError.Unsubscribe(tokens_.error);
        sdk_->onRewardValidated.Unsubscribe(tokens_.validated);
    }
    sdk_ = nullptr;
    tokens_ = {};
}

void TapdaqManager::InitTapdaq(AdAvailableDelegate adAvailable, std::function<void()> ready) {
    Log::Info("QZ >> Initialize Tapdaq");
    TapdaqGAHelper::Log(E::Initializing);
    // Both callbacks are stored before Initialize, so a configuration event raised during that
    // call already finds them.
    onAdAvailable = std::move(adAvailable);
    onReady = std::move(ready);
    Sdk().Initialize();
}

void TapdaqManager::ConfigLoaded() {
    Log::Info("QZ >> Tapdaq Initialized");
    TapdaqGAHelper::Log(E::Initialized);
    // Runs a copy, so a callback that replaces or clears onReady does not destroy the function
    // while it is executing.
    if (auto ready = onReady) ready();
}

// ---- Full-screen ads -------------------------------------------------------------------------

void TapdaqManager::LoadAd(AdTypes adType) {
    switch (adType) {
        case AdTypes::Video: LoadVideo(); break;
        case AdTypes::Interstitial: LoadInterstitial(); break;
        case AdTypes::Rewarded: LoadRewardedVideo(); break;
        default: break;
    }
}

void TapdaqManager::LoadInterstitial() {
    Log::Info("QZ >> LoadInterstitial");
    // A held ad is not requested again, and the analytics request below counts only calls that go
    // on to the SDK. LoadVideo and LoadRewardedVideo follow the same pattern.
    if (IsInterstitialAdLoaded) {
        Log::Info("Interstitial Ad is Ready. Call Show");
        return;
    }
    TapdaqGAHelper::Log(E::LoadInterstitialAd);
    Sdk().LoadInterstitial(interstitialTag);
}

void TapdaqManager::LoadVideo() {
    Log::Info("QZ >> LoadVideo");
    if (IsVideoAdLoaded) {
        Log::Info("Video Ad is Ready. Call Show");
        return;
    }
    TapdaqGAHelper::Log(E::LoadVideoAd);
    Sdk().LoadVideo(videoTag);
}

void TapdaqManager::LoadRewardedVideo() {
    Log::Info("QZ >> LoadRewardedVideo");
    if (IsRewardedAdLoaded) {
        Log::Info("Rewarded Ad is Ready. Call Show");
        return;
    }
    TapdaqGAHelper::Log(E::LoadRewardedAd);
    Sdk().LoadRewardedVideo(rewardeVideoTag);
}

// Answers from our flag alone. The SDK may disagree by the time the ad is shown, which is why
// ShowKind asks it again.
bool TapdaqManager::IsRewardedAdReady() {
    Log::Info(std::string("QZ >> isRewardedAdready : ") + Flag(IsRewardedAdLoaded));
    return IsRewardedAdLoaded;
}

void TapdaqManager::ShowInterstitial(RewardUserDelegate onClosed) {
    // An empty callback leaves an earlier one in place here and in ShowVideo, unlike in
    // ShowRewardedVideo.
    if (onClosed) rewardUserDelegate = std::move(onClosed);
    Log::Info(std::string("QZ >> ShowInterstitial: ") + Flag(IsInterstitialAdLoaded));
    TapdaqGAHelper::Log(E::ShowInterstitialAd);
    ShowKind(AdKind::Interstitial, interstitialTag, IsInterstitialAdLoaded);
    // Cleared even when ShowKind refused, so that the next LoadInterstitial is not stopped by a
    // stale flag and asks the SDK again.
    IsInterstitialAdLoaded = false;
}

void TapdaqManager::ShowVideo(RewardUserDelegate onClosed) {
    if (onClosed) rewardUserDelegate = std::move(onClosed);
    Log::Info(std::string("QZ >> ShowVideo: ") + Flag(IsVideoAdLoaded));
    TapdaqGAHelper::Log(E::ShowVideoAd);
    ShowKind(AdKind::Video, videoTag, IsVideoAdLoaded);
    IsVideoAdLoaded = false;
}

void TapdaqManager::ShowRewardedVideo(RewardUserDelegate onClosed) {
    // Always stored: an empty callback clears the previous requester's.
    rewardUserDelegate = std::move(onClosed);
    Log::Info(std::string("QZ >> ShowRewardedVideo: ") + Flag(IsRewardedAdLoaded));
    TapdaqGAHelper::Log(E::ShowRewardedAd);
    if (!IsRewardedAdLoaded) Log::Info("QZ >> Rewarded Video With Tag:" + rewardeVideoTag + " Not Ready");
    ShowKind(AdKind::RewardedVideo, rewardeVideoTag, IsRewardedAdLoaded);
    IsRewardedAdLoaded = false;
}

// Common path of the three Show methods. Returns true only once the SDK has been told to show the
// ad and the game is paused; on false neither the sound nor the time scale was touched.
bool TapdaqManager::ShowKind(AdKind kind, const std::string& tag, bool loaded) {
    if (!loaded) return false;
    engine::AdMediation& sdk = Sdk();
    // Our flag can outlive the SDK's own state (another ad on screen, an ad the SDK dropped).
    // Pausing then would freeze the game with no close ever coming, so nothing is shown.
    if (sdk.IsShowing() || !sdk.IsReady(kind, tag)) {
        Log::Warning(std::string("QZ >> ") + engine::AdKindText(kind) + " With Tag:" + tag + " cannot be shown now");
        return false;
    }
    if (SoundManager* sound = Reach(SoundManager::Instance)) sound->StartStopBgSoundForAd(false);
    sdk.Show(kind, tag);
    PauseForAd();
    return true;
}

void TapdaqManager::PauseForAd() {
    pausedForAd_ = true;
    engine::Time::SetTimeScale(0);
    if (SoundManager* sound = Reach(SoundManager::Instance)) {
        // Only channels enabled in UserPrefs are muted. ResumeAfterAd applies the same test, so it
        // does not unmute a channel that is switched off there.
        if (UserPrefs::isMusic) sound->MuteMusic();
        if (UserPrefs::isSound) sound->MuteSound();
    }
}

// Undoes PauseForAd and the sound stop in ShowKind. The time scale is set to 1 whatever it was
// before the ad; code that wants another scale must set it after the close.
void TapdaqManager::ResumeAfterAd() {
    pausedForAd_ = false;
    if (SoundManager* sound = Reach(SoundManager::Instance)) sound->StartStopBgSoundForAd(true);
    engine::Time::SetTimeScale(1);
    if (SoundManager* sound = Reach(SoundManager::Instance)) {
        if (UserPrefs::isMusic) sound->UnMuteMusic();
        if (UserPrefs::isSound) sound->UnMuteSound();
    }
}

// ---- SDK events ------------------------------------------------------------------------------

void TapdaqManager::OnAdAvailable(const engine::AdEvent& e) {
    Log::Info(std::string("QZ >> On Ad Available: AdType=") + e.kindText() + ", Tag:" + e.tag);
    switch (e.kind) {
        case AdKind::Native: {
            AdTypes type;
            if (e.tag == CrossPromotionTagOverall) type = AdTypes::CPOverAll;
            else if (e.tag == CrossPromotionTagCategory) type = AdTypes::CPCategory;
            else return;
            // The layout must match the one LoadCrossPromotion asked for, so it is rebuilt from
            // CPLoadingSize, which that method stored.
            std::shared_ptr<engine::NativeAd> ad = Sdk().GetNativeAd(NativeLayoutFor(CPLoadingSize), e.tag);
            (type == AdTypes::CPOverAll ? overallNativeAd : categoryNativeAd) = ad;
            Log::Info(std::string("QZ >> On Ad Available: Size: ") + AdSizeName(CPLoadingSize));
            // The slot has already been overwritten at this point, so a null ad also clears the
            // one held before.
            if (!ad) {
                cacheCPImage(type);  // reports the missing picture
                return;
            }
            // The image may arrive after this component is gone; the Ref then yields null and the
            // picture is dropped.
            engine::Ref<TapdaqManager> self(this);
            Sdk().LoadNativeAdImage(ad, [self, type] {
                Log::Info("QZ >> On Ad Available: Texture Loaded");
                if (TapdaqManager* m = self.Get()) m->cacheCPImage(type);
            });
            break;
        }
        case AdKind::Video:
            TapdaqGAHelper::Log(E::VideoAdLoaded);
            IsVideoAdLoaded = true;
            break;
        case AdKind::RewardedVideo:
            TapdaqGAHelper::Log(E::RewardedAdLoaded);
            IsRewardedAdLoaded = true;
            break;
        case AdKind::Interstitial:
            TapdaqGAHelper::Log(E::InterstitialAdLoaded);
            IsInterstitialAdLoaded = true;
            break;
    }
}

// A failed request steps down to the next kind unless that one is already held. With nothing
// loaded, a missing rewarded ad requests a video, a missing video requests an interstitial, and a
// missing interstitial ends the chain. AdsManager::ShowRewardedVideo tries the kinds in the same
// order, so a replacement loaded here can serve the next request.
void TapdaqManager::OnAdNotAvailable(const engine::AdEvent& e) {
    Log::Info("QZ >> On Ad Not Available: " + e.tag + "[" + e.kindText() + "]");
    switch (e.kind) {
        case AdKind::RewardedVideo:
            TapdaqGAHelper::Log(E::RewardedAdNoInventory);
            IsRewardedAdLoaded = false;
            if (!IsVideoAdLoaded) LoadVideo();
            break;
        case AdKind::Video:
            TapdaqGAHelper::Log(E::VideoAdNoInventory);
            IsVideoAdLoaded = false;
            if (!IsInterstitialAdLoaded) LoadInterstitial();
            break;
        case AdKind::Interstitial:
            TapdaqGAHelper::Log(E::InterstitialAdNoInventory);
            IsInterstitialAdLoaded = false;
            break;
        // No retry and no flag to clear: until a picture is cached, ShowCrosspromotionAd falls
        // back to the default one.
        case AdKind::Native:
            if (e.tag == CrossPromotionTagCategory) TapdaqGAHelper::Log(E::CPCategoryNoInventory);
            else if (e.tag == CrossPromotionTagOverall) TapdaqGAHelper::Log(E::CPOverallNoInventory);
            break;
    }
}

void TapdaqManager::OnAdWillDisplay(const engine::AdEvent& e) {
    Log::Info("QZ >> On Ad Will Display");
    switch (e.kind) {
        case AdKind::Video: TapdaqGAHelper::Log(E::VideoAdWillDisplay); break;
        case AdKind::RewardedVideo: TapdaqGAHelper::Log(E::RewardedAdWillDisplay); break;
        case AdKind::Interstitial: TapdaqGAHelper::Log(E::InterstitialAdWillDisplay); break;
        default: break;
    }
}

void TapdaqManager::OnAdDidDisplay(const engine::AdEvent& e) {
    Log::Info(std::string("QZ >> On Ad Did Display : ") + e.kindText());
    switch (e.kind) {
        case AdKind::Video:
            TapdaqGAHelper::Log(E::VideoAdDisplayed);
            IsVideoAdLoaded = false;
            break;
        case AdKind::RewardedVideo:
            TapdaqGAHelper::Log(E::RewardedAdDisplayed);
            IsRewardedAdLoaded = false;
            break;
        case AdKind::Interstitial:
            TapdaqGAHelper::Log(E::InterstitialAdDisplayed);
            IsInterstitialAdLoaded = false;
            break;
        default: break;
    }
}

void TapdaqManager::OnAdClicked(const engine::AdEvent&) { Log::Info("QZ >> On Ad Clicked"); }

void TapdaqManager::OnAdClosed(const engine::AdEvent&) {
    // The game resumes before the requester hears of the close, so a reward's sound is heard
    // and a requester that shows another ad at once keeps the game paused for that one.
    ResumeAfterAd();
    // The callback is moved out and the member cleared before the call, because done may start
    // another ad and store a new callback; clearing afterwards would erase it. The explicit null
    // is needed since moving from a function object need not leave it empty.
    if (RewardUserDelegate done = std::move(rewardUserDelegate)) {
        rewardUserDelegate = nullptr;
        done();
    }
}

void TapdaqManager::OnAdError(const engine::AdEvent& e) { Log::Error("QZ >> On Ad Error: " + e.message); }

// Only logged: the requester's callback runs from OnAdClosed, not from here.
void TapdaqManager::OnRewardVideoValidated(const engine::AdEvent&) { Log::Info("QZ >> OnRewardVideoValidated"); }

// ---- Cross-promotion -------------------------------------------------------------------------

void TapdaqManager::LoadCrossPromotion(AdTypes adType, AdSizes size) {
    // IsCPLoaded is false for kinds that are not cross-promotion, so those pass this test and are
    // turned away by the next one.
    if (IsCPLoaded(adType, size)) {
        Log::Info("QZ >> CP Already Loaded");
        return;
    }
    if (!IsCP(adType)) return;
    // Remembered because the answer is handled later: OnAdAvailable and cacheCPImage read the size
    // from here. Both kinds share this one value, so the latest request's size applies to
    // whichever answer comes next.
    CPLoadingSize = size;
    Log::Info(std::string("QZ >> Load CP Type: ") + AdTypeName(adType) + " Size:" + AdSizeName(size));
    if (adType == AdTypes::CPCategory) {
        Sdk().LoadNativeAd(CrossPromotionTagCategory, NativeLayoutFor(size));
        TapdaqGAHelper::Log(E::LoadCPCategory);
    } else {
        Sdk().LoadNativeAd(CrossPromotionTagOverall, NativeLayoutFor(size));
        TapdaqGAHelper::Log(E::LoadCPOverall);
    }
}

// Looks at the cached sprite, not at the native ad, so it turns true only after the image was
// loaded and converted. Sizes other than Large and Small report false.
bool TapdaqManager::IsCPLoaded(AdTypes adType, AdSizes size) const {
    if (adType == AdTypes::CPOverAll) {
        if (size == AdSizes::Large) return overallCPLarge != nullptr;
        if (size == AdSizes::Small) return overallCPSmall != nullptr;
    } else if (adType == AdTypes::CPCategory) {
        if (size == AdSizes::Large) return categoryCPLarge != nullptr;
        if (size == AdSizes::Small) return categoryCPSmall != nullptr;
    }
    return false;
}

// Turns the native ad's image into the sprite for its kind and size, then tells analytics and
// onAdAvailable. A missing ad, a missing image or one with no area stops it before that, and a
// sprite cached earlier stays.
void TapdaqManager::cacheCPImage(AdTypes adType) {
    Log::Info("QZ >> Cache CP Image");
    const std::shared_ptr<engine::NativeAd>& ad = adType == AdTypes::CPOverAll ? overallNativeAd : categoryNativeAd;
    std::shared_ptr<const engine::RgbaImage> picture = ad ? ad->image : nullptr;
    Log::Info("QZ >> Got Texture");
    if (!picture || picture->width() <= 0 || picture->height() <= 0) {
        Log::Error("QZ >> Texture not loaded");
        return;
    }
    // The whole picture, centred: a sprite is drawn about its rect's centre.
    auto sprite =
        engine::Sprite::FromPixels(std::string("CrossPromotion") + AdTypeName(adType) + AdSizeName(CPLoadingSize),
                                   picture->width(), picture->height(), picture->pixels());
    const bool overall = adType == AdTypes::CPOverAll;
    if (CPLoadingSize == AdSizes::Large) (overall ? overallCPLarge : categoryCPLarge) = sprite;
    else if (CPLoadingSize == AdSizes::Small) (overall ? overallCPSmall : categoryCPSmall) = sprite;
    TapdaqGAHelper::Log(overall ? E::CPOverallLoaded : E::CPCategoryLoaded);
    // Called last, once the sprite is in its slot, so a listener can show it straight away.
    if (auto available = onAdAvailable) available(adType, CPLoadingSize);
}

void TapdaqManager::ShowCrosspromotionAd(engine::Image* image, AdTypes adType, AdSizes size) {
    if (!IsCPLoaded(adType, size)) {
        Log::Info("QZ >> Cp Not Laoded. Showing Default CP");
        ShowDefaultCP(image, adType, size);
        return;
    }
    const bool large = size == AdSizes::Large;
    if (adType == AdTypes::CPCategory) {
        Log::Info(std::string("QZ >> Show CP Category ") + AdSizeName(size));
        if (image) image->sprite = large ? categoryCPLarge : categoryCPSmall;
        if (categoryNativeAd) Sdk().ReportImpression(*categoryNativeAd);
        TapdaqGAHelper::Log(E::CPCategoryShow);
    } else if (adType == AdTypes::CPOverAll) {
        Log::Info(std::string("QZ >> Show CP Overall ") + AdSizeName(size));
        if (image) image->sprite = large ? overallCPLarge : overallCPSmall;
        if (overallNativeAd) Sdk().ReportImpression(*overallNativeAd);
        TapdaqGAHelper::Log(E::CPOverallShow);
    } else {
        Log::Info("QZ >> Unknown CP Type");
    }
}

// Used when no network picture is cached. There is a default for Large alone, so other sizes, a
// null image or an unset default leave the card unchanged and only log a line.
void TapdaqManager::ShowDefaultCP(engine::Image* image, AdTypes adType, AdSizes size) {
    if (size == AdSizes::Large && DefaultCPImageLarge && image) {
        image->sprite = DefaultCPImageLarge;
        TapdaqGAHelper::Log(adType == AdTypes::CPOverAll ? E::CPOverallShow_D : E::CPCategoryShow_D);
        return;
    }
    Log::Info("QZ >> Could not show Default CP. Image is Probably No Setup");
}

// Handles the card buttons by action name, matched exactly: GetItNow follows the promotion, and
// Cancel only records the close, hiding nothing itself. Another name does nothing.
void TapdaqManager::CrosspromotionAction(const std::string& action, AdTypes adType) {
    if (!IsCP(adType)) return;
    const bool overall = adType == AdTypes::CPOverAll;
    if (action == "GetItNow") {
        TapdaqGAHelper::Log(overall ? E::CPOverallClick : E::CPCategoryClick);
        // A cached Large sprite is taken as the sign that the card shows the network ad, so the
        // click is reported for that ad; otherwise DefaultCPURL, the default picture's link, is
        // opened.
        if (IsCPLoaded(adType, AdSizes::Large)) {
            if (const auto& ad = overall ? overallNativeAd : categoryNativeAd) Sdk().ReportClick(*ad);
        } else if (!DefaultCPURL.empty()) {
            engine::OpenUrl(DefaultCPURL);
        } else {
            Log::Warning("QZ >> No default CP link is set");
        }
    } else if (action == "Cancel") {
        TapdaqGAHelper::Log(overall ? E::CPOverallClose : E::CPCategoryClose);
    }
}

}  // namespace game
