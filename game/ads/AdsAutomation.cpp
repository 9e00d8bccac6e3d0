/*
 * Lets automation read and drive the ads. AdsStateJson gathers the SDK, wrapper, manager and panel
 * state into one object, and AdsCommand applies a request and answers with that same object.
 * RegisterAdsAutomation connects both under the key "ads". Bad requests are refused by throwing
 * std::runtime_error with a readable message.
 */
#include "game/ads/AdsAutomation.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/automation/AutomationHooks.h"
#include "engine/core/GameObject.h"
#include "engine/platform/LocalAdMediation.h"
#include "game/ads/AdsManager.h"
#include "game/ads/TapdaqManager.h"
#include "game/ads/TapdaqUIManager.h"

namespace game {
namespace {
using nlohmann::json;

// An active panel under an inactive parent counts as hidden, and so does a missing one.
bool PanelShown(const engine::Ref<engine::GameObject>& panel) {
    engine::GameObject* go = panel.Get();
    return go && go->activeInHierarchy();
}

// Compares with the engine's own kind texts, so requests use the same names that showingKind
// reports.
std::optional<engine::AdKind> KindFromText(const std::string& text) {
    for (engine::AdKind k :
         {engine::AdKind::Interstitial, engine::AdKind::Video, engine::AdKind::RewardedVideo, engine::AdKind::Native})
        if (text == engine::AdKindText(k)) return k;
    return std::nullopt;
}
}  // namespace

json AdsStateJson() {
    json out;
    engine::AdMediation& sdk = engine::AdMediation::Instance();
    out["showing"] = sdk.IsShowing();
    // Only the local simulator can tell which kind is showing. With another mediation SDK
    // showingKind is null even while showing is true.
    auto* local = dynamic_cast<engine::LocalAdMediation*>(&sdk);
    out["showingKind"] = sdk.IsShowing() && local ? json(engine::AdKindText(local->showingKind())) : json(nullptr);
    // Peek: reading the state must not create the wrapper.
    if (TapdaqManager* t = TapdaqManager::Instance.Peek())
        out["loaded"] = {{"rewarded", t->IsRewardedAdLoaded},
                         {"video", t->IsVideoAdLoaded},
                         {"interstitial", t->IsInterstitialAdLoaded}};
    else out["loaded"] = nullptr;
    // Null means there is no manager, which a reader can tell apart from a count of 0.
    if (AdsManager* a = AdsManager::Instance) {
        out["rewardType"] = RewardTypeName(a->rewardType);
        out["activityShowCount"] = a->activityShowCount;
    } else {
        out["rewardType"] = nullptr;
        out["activityShowCount"] = nullptr;
    }
    TapdaqUIManager* ui = TapdaqUIManager::Instance;
    // Without the UI manager both flags are false rather than null.
    out["crossPromotion"] = {{"overall", ui && PanelShown(ui->overallPanel)},
                             {"category", ui && PanelShown(ui->categoryPanel)}};
    return out;
}

// The parts are optional and run in the order fill, show, crossPromotion, so one request can set
// the fill rates and then ask for a video under them. A part that throws stops the later ones,
// while earlier ones stay applied.
json AdsCommand(const json& request) {
    if (auto it = request.find("fill"); it != request.end()) {
        if (!it->is_object()) throw std::runtime_error("\"fill\" must be an object of ad kinds");
        auto* local = engine::LocalAdMediation::Current();
        if (!local) throw std::runtime_error("the ad simulator is not in use");
        // The first pass only checks and the second applies, so a bad entry changes no rate: with
        // one kind at 0.5 and another at 2, the second throws and the first is not set either.
        for (auto& [key, value] : it->items()) {
            auto kind = KindFromText(key);
            if (!kind) throw std::runtime_error("unknown ad kind \"" + key + "\"");
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
                throw std::runtime_error("the fill of " + key + " must be a number from 0 to 1");
        }
        for (auto& [key, value] : it->items()) local->SetFill(*KindFromText(key), value.get<float>());
    }
    if (auto it = request.find("show"); it != request.end()) {
        // A value that is not a string gets the same error as an unknown name.
        auto kind = it->is_string() ? RewardTypeFromName(it->get<std::string>()) : std::nullopt;
        if (!kind) throw std::runtime_error("\"show\" must name a reward type (EnergyOnVideo, FurnitureItem, ...)");
        AdsManager* ads = AdsManager::Instance;
        if (!ads) throw std::runtime_error("there is no ad manager");
        ads->ShowRewardedVideo(*kind);
    }
    if (auto it = request.find("crossPromotion"); it != request.end()) {
        const std::string op = it->is_string() ? it->get<std::string>() : std::string();
        if (op != "ShowCPOnLevelEnd" && op != "HideCP")
            throw std::runtime_error("\"crossPromotion\" must be ShowCPOnLevelEnd or HideCP");
        AdsManager* ads = AdsManager::Instance;
        if (!ads) throw std::runtime_error("there is no ad manager");
        if (op == "HideCP") ads->HideCP();
        else ads->ShowCPOnLevelEnd();
    }
    // The state is read after the operations, so the answer reflects them. A request with none of
    // the three keys is a plain query.
    return {{"ads", AdsStateJson()}};
}

void RegisterAdsAutomation() {
    engine::AutomationHooks::AddStateProvider("ads", [](json& state) { state["ads"] = AdsStateJson(); });
    engine::AutomationHooks::AddCommand("ads", AdsCommand);
}

}  // namespace game
