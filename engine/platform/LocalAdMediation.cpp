/*
 * Plays the part of an ad network inside the game, so full-screen ads, rewards and native ads can
 * run without a real SDK. Load takes a kind and tag from Idle through Loading to Ready, Show
 * spends the Ready state and fills showing_, and Close and Click act on what showing_ holds.
 * Results reach the game through events raised from RunLater callbacks, not inside the call that
 * asked for them. Initialize must have completed before Load or LoadNativeAd is accepted. Native
 * ads take their own path: they are stored by layout and tag, and the game displays them itself.
 */
#include "engine/platform/LocalAdMediation.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Overlays.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

namespace {

ServiceSlot<AdMediation>& Slot() {
    static ServiceSlot<AdMediation> slot([] { return std::make_unique<LocalAdMediation>(); });
    return slot;
}

// Closing exactly when the button appears must count, whatever the float rounding of frame time.
constexpr double kTimeSlack = 1e-4;

std::string Describe(AdKind kind, const std::string& tag) { return Log::Cat(AdKindText(kind), " \"", tag, "\""); }

}  // namespace

const char* AdKindText(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "INTERSTITIAL";
        case AdKind::Video: return "VIDEO";
        case AdKind::RewardedVideo: return "REWARD_AD";
        case AdKind::Native: return "NATIVE_AD";
    }
    return "?";
}

const char* NativeAdLayoutName(NativeAdLayout layout) {
    switch (layout) {
        case NativeAdLayout::SquareSmall: return "SquareSmall";
        case NativeAdLayout::SquareMedium: return "SquareMedium";
        case NativeAdLayout::SquareLarge: return "SquareLarge";
    }
    return "?";
}

int NativeAdPictureSize(NativeAdLayout layout) {
    switch (layout) {
        case NativeAdLayout::SquareSmall: return 192;
        case NativeAdLayout::SquareMedium: return 320;
        case NativeAdLayout::SquareLarge: return 512;
    }
    return 192;
}

AdMediation& AdMediation::Instance() { return Slot().Get(); }
void AdMediation::InstallRaw(std::unique_ptr<AdMediation> sdk) { Slot().Install(std::move(sdk)); }

LocalAdMediation::LocalAdMediation(AdSimulatorSettings settings)
    : settings_(std::move(settings)), rng_(settings_.seed) {
    // Passing each fill through SetFill clamps it to 0..1, so a setting of 1.5 becomes 1.
    for (int k = 0; k < 4; ++k) SetFill(static_cast<AdKind>(k), settings_.fill[k]);
}

LocalAdMediation::~LocalAdMediation() {
    if (GameObject* o = overlay_.Get(); o && World::Current()) World::Current()->Destroy(o);
}

// Null when the installed mediation is some other implementation, so callers must check before
// using the simulator's own controls.
LocalAdMediation* LocalAdMediation::Current() { return dynamic_cast<LocalAdMediation*>(&AdMediation::Instance()); }

void LocalAdMediation::SetFill(AdKind kind, float fill) {
    settings_.fill[static_cast<int>(kind)] = std::clamp(fill, 0.0f, 1.0f);
}

// Fills of 1 and 0 return before a number is drawn, so only kinds with a partial fill advance
// rng_. With a fill of 0.25, a draw of 0.1 gives an ad and a draw of 0.6 gives none.
bool LocalAdMediation::Filled(AdKind kind) {
    const float fill = settings_.fill[static_cast<int>(kind)];
    if (fill >= 1) return true;
    if (fill <= 0) return false;
    // A private generator: simulated ad inventory must not shift the game's own random draws.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < fill;
}

// The event is captured by reference and must outlive the delay, which holds for the inherited
// event members passed here. The AdEvent itself is moved into the callback, so the caller's copy
// may go away.
void LocalAdMediation::Post(Event<const AdEvent&>& event, AdEvent e, float delay) {
    RunLater([&event, e = std::move(e)] { event.Invoke(e); }, delay, lifeline_);
}

// Returns void so that callers can write "return Fail(...)" as an early exit. The error event is
// posted, so a handler does not run in the middle of the rejected call.
void LocalAdMediation::Fail(AdKind kind, const std::string& tag, const std::string& why) {
    Log::Warning("Ad simulator: " + Describe(kind, tag) + ": " + why);
    Post(onAdError, AdEvent(kind, tag, why));
}

void LocalAdMediation::Initialize() {
    Log::Info("Ad simulator: initialising");
    RunLater(
        [this] {
            initialized_ = true;
            Log::Info("Ad simulator: configuration loaded");
            onConfigLoaded.Invoke();
        },
        0, lifeline_);
}

void LocalAdMediation::Load(AdKind kind, const std::string& tag) {
    if (kind == AdKind::Native) return Fail(kind, tag, "native ads load with LoadNativeAd");
    if (!initialized_) return Fail(kind, tag, "the SDK is not initialised");
    if (tag.empty()) return Fail(kind, tag, "no placement tag");
    // A key seen for the first time is inserted as Idle, the enum's zero value, and so falls
    // through to a fresh load.
    LoadState& state = loads_[{kind, tag}];
    if (state == LoadState::Loading) {
        Log::Info("Ad simulator: " + Describe(kind, tag) + " is already loading");
        return;
    }
    if (state == LoadState::Ready) {
        // A ready ad is announced again without a new fill draw and without waiting for
        // loadLatency; the ad stays Ready.
        Post(onAdAvailable, AdEvent{kind, tag});
        return;
    }
    state = LoadState::Loading;
    Log::Info("Ad simulator: loading " + Describe(kind, tag));
    RunLater(
        [this, kind, tag] {
            LoadState& s = loads_[{kind, tag}];
            if (s != LoadState::Loading) return;
            AdEvent e{kind, tag};
            if (Filled(kind)) {
                // The new state is stored before the event is raised, so a handler can call Show
                // at once and pass the IsReady check. The other branch likewise goes back to Idle
                // first, which lets its handler call Load again.
                s = LoadState::Ready;
                Log::Info("Ad simulator: " + Describe(kind, tag) + " available");
                onAdAvailable.Invoke(e);
            } else {
                s = LoadState::Idle;
                Log::Info("Ad simulator: " + Describe(kind, tag) + " not available");
                onAdNotAvailable.Invoke(e);
            }
        },
        settings_.loadLatency, lifeline_);
}

bool LocalAdMediation::IsReady(AdKind kind, const std::string& tag) const {
    // Uses find rather than operator[], so asking about an unknown tag adds no entry to the map.
    auto it = loads_.find({kind, tag});
    return it != loads_.end() && it->second == LoadState::Ready;
}

void LocalAdMediation::Show(AdKind kind, const std::string& tag) {
    if (kind == AdKind::Native) return Fail(kind, tag, "native ads are shown by the game");
    if (showing_.active) return Fail(kind, tag, "another ad is on screen");
    if (!IsReady(kind, tag)) return Fail(kind, tag, "no ad is ready for this tag");
    // One load pays for one showing: the tag must be loaded again before it can be shown again.
    loads_[{kind, tag}] = LoadState::Idle;
    showing_ = Showing{true, kind, tag, Time::unscaledTime(), ++serial_};
    Log::Info("Ad simulator: showing " + Describe(kind, tag));
    // Without a current world only the overlay is skipped; the ad still counts as showing, raises
    // its events and can be closed.
    if (World* world = World::Current()) {
        AdOverlaySpec spec;
        spec.label = std::string("Advertisement - ") + AdKindText(kind);
        spec.picture = std::make_shared<RgbaImage>(MakeNativeAdPicture(512, showing_.serial));
        // The overlay lives in the world and could call back after this object has gone. Its
        // callbacks therefore test a weak reference to lifeline_ before they touch "this".
        std::weak_ptr<int> alive = lifeline_;
        spec.secondsUntilClosable = [this, alive] { return alive.expired() ? 0.0f : secondsUntilClosable(); };
        spec.onClose = [this, alive] {
            if (!alive.expired()) Close();
        };
        spec.onClick = [this, alive] {
            if (!alive.expired()) Click();
        };
        overlay_ = BuildAdOverlay(*world, spec);
    }
    const AdEvent e{kind, tag};
    RunLater(
        [this, e] {
            onAdWillDisplay.Invoke(e);
            onAdDidDisplay.Invoke(e);
        },
        0, lifeline_);
    if (settings_.autoClose) {
        // The serial ties the timer to this one ad. With the default 5 s and 1 s the timer is due
        // 6 s after showing; if the player closes ad 1 at 5 s and ad 2 opens at 5.5 s, the timer
        // finds serial 2 instead of 1 and leaves ad 2 open.
        const int serial = showing_.serial;
        RunLater(
            [this, serial] {
                if (showing_.active && showing_.serial == serial) Close();
            },
            settings_.secondsUntilClosable + settings_.autoCloseDelay, lifeline_);
    }
}

float LocalAdMediation::secondsUntilClosable() const {
    if (!showing_.active) return 0;
    // Unscaled time keeps the countdown running while the game is paused. Shown at 10 s with a
    // wait of 5 s, at 12 s this gives 3, and from 15 s on it gives 0.
    return static_cast<float>(std::max(0.0, showing_.shownAt + settings_.secondsUntilClosable - Time::unscaledTime()));
}

// Returns true only when this call closed the ad. The overlay's button, the auto-close timer and
// direct callers all come through here, so the minimum display time holds for each of them.
bool LocalAdMediation::Close() {
    if (!showing_.active) {
        Log::Warning("Ad simulator: Close with no ad on screen");
        return false;
    }
    if (secondsUntilClosable() > kTimeSlack) {
        Log::Info(Log::Cat("Ad simulator: the close button shows in ", secondsUntilClosable(), " s"));
        return false;
    }
    // Cleared before the events go out, so a second Close is refused and cannot grant the reward
    // twice, and a handler of onAdClosed may show the next ad.
    showing_.active = false;
    if (GameObject* o = overlay_.Get(); o && World::Current()) World::Current()->Destroy(o);
    overlay_ = nullptr;
    const AdKind kind = showing_.kind;
    AdEvent e{kind, showing_.tag};
    Log::Info("Ad simulator: closed " + Describe(kind, e.tag));
    RunLater(
        [this, e] {
            if (e.kind == AdKind::RewardedVideo) {
                // The reward fields go on a copy, so the closed event that follows carries none of
                // them.
                AdEvent reward = e;
                reward.rewardName = settings_.rewardName;
                reward.rewardAmount = settings_.rewardAmount;
                reward.rewardValid = true;
                onRewardValidated.Invoke(reward);
            }
            onAdClosed.Invoke(e);
        },
        0, lifeline_);
    return true;
}

void LocalAdMediation::Click() {
    if (!showing_.active) {
        Log::Warning("Ad simulator: Click with no ad on screen");
        return;
    }
    Log::Info("Ad simulator: clicked " + Describe(showing_.kind, showing_.tag));
    Post(onAdClicked, AdEvent{showing_.kind, showing_.tag});
}

void LocalAdMediation::LoadNativeAd(const std::string& tag, NativeAdLayout layout) {
    if (!initialized_) return Fail(AdKind::Native, tag, "the SDK is not initialised");
    if (tag.empty()) return Fail(AdKind::Native, tag, "no placement tag");
    // The flag is kept per layout and tag, so the same tag may load in two layouts at once. A new
    // key starts as false.
    bool& loading = nativeLoading_[{layout, tag}];
    if (loading) {
        Log::Info(Log::Cat("Ad simulator: native ", NativeAdLayoutName(layout), " \"", tag, "\" is already loading"));
        return;
    }
    loading = true;
    Log::Info(Log::Cat("Ad simulator: loading native ", NativeAdLayoutName(layout), " \"", tag, "\""));
    RunLater(
        [this, tag, layout] {
            // Cleared before either event is raised, so a handler can start the next load for the
            // same key. When there is no fill, an ad stored earlier stays in natives_.
            nativeLoading_[{layout, tag}] = false;
            AdEvent e{AdKind::Native, tag};
            if (!Filled(AdKind::Native)) {
                Log::Info("Ad simulator: " + Describe(AdKind::Native, tag) + " not available");
                onAdNotAvailable.Invoke(e);
                return;
            }
            static const char* const kTitles[] = {"Hearthwick", "Hearthwick: Family Time",
                                                  "Hearthwick: Home Sweet Home"};
            auto ad = std::make_shared<NativeAd>();
            ad->id = nextNativeId_++;
            ad->tag = tag;
            ad->layout = layout;
            // Ids start at 1, hence the minus one: ids 1, 2 and 3 take the three titles in order
            // and id 4 starts over with the first.
            ad->title = kTitles[(ad->id - 1) % 3];
            ad->body = "Look after Tavi and her family in their cosy house.";
            ad->callToAction = "Play now";
            ad->clickUrl = "market://details?id=" + Application::identifier();
            // Replaces the stored ad for this key; code still holding the earlier shared pointer
            // keeps its own ad alive. It is stored before the event so that a handler can fetch it
            // with GetNativeAd.
            natives_[{layout, tag}] = ad;
            Log::Info("Ad simulator: " + Describe(AdKind::Native, tag) + " available");
            onAdAvailable.Invoke(e);
        },
        settings_.loadLatency, lifeline_);
}

std::shared_ptr<NativeAd> LocalAdMediation::GetNativeAd(NativeAdLayout layout, const std::string& tag) const {
    auto it = natives_.find({layout, tag});
    return it == natives_.end() ? nullptr : it->second;
}

void LocalAdMediation::LoadNativeAdImage(const std::shared_ptr<NativeAd>& ad, std::function<void()> onLoaded) {
    // Without an ad, onLoaded is not called, so a caller must not wait for it after passing null.
    if (!ad) {
        Log::Error("Ad simulator: LoadNativeAdImage without an ad");
        return;
    }
    RunLater(
        [ad, done = std::move(onLoaded)] {
            // The picture is made once per ad and reused. The callback runs in both cases, so a
            // repeated request is answered too.
            if (!ad->image)
                ad->image = std::make_shared<RgbaImage>(MakeNativeAdPicture(NativeAdPictureSize(ad->layout), ad->id));
            if (done) done();
        },
        0, lifeline_);
}

void LocalAdMediation::ReportImpression(const NativeAd& ad) {
    ++impressions_;
    Log::Info(Log::Cat("Ad simulator: impression of native ad ", ad.id, " \"", ad.tag, "\""));
}

void LocalAdMediation::ReportClick(const NativeAd& ad) {
    ++clicks_;
    Log::Info(Log::Cat("Ad simulator: click on native ad ", ad.id, " \"", ad.tag, "\""));
    Post(onAdClicked, AdEvent{AdKind::Native, ad.tag});
}

}  // namespace engine
