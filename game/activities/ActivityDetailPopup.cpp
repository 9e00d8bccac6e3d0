/*
 * Runs one popup screen of an activity menu around a completion record reached through the menu
 * host. Start fills the panel for its role and wires the buttons; a click remembers the choice,
 * settles its price and reaches OnNext, which stores the choice in the record before the host
 * changes state. A video choice takes a detour: the click only asks for the video, and the reward
 * event, heard while the popup is enabled, carries on to OnNext. Without a host there is no record
 * and no state to move to.
 */
#include "game/activities/ActivityDetailPopup.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
constexpr std::int32_t kJackpot = 10000;

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// A text without a parent serves as its own group, so callers always get an object to toggle and
// scale.
engine::GameObject* GroupOf(engine::Text* t) {
    engine::Transform* parent = t->transform()->parent();
    return parent ? parent->gameObject() : t->gameObject();
}
}  // namespace

// Asked for anew on each use, so a record replaced by the host is picked up. Null without a host,
// so callers test it first.
std::shared_ptr<MiniGameCompletionData> ActivityDetailPopup::completionData() const {
    ActivityMenuSystem* host = menuSystem.Get();
    return host ? host->completionData : nullptr;
}

std::string ActivityDetailPopup::CurrentActivityName() const {
    ActivityActionManager* launcher = Reach(ActivityActionManager::Instance);
    return launcher && launcher->currentActivity() ? launcher->currentActivity()->ActivityName : "";
}

// Subscribing here rather than in Start ties the reward to the enabled state: a disabled popup no
// longer reacts to it.
void ActivityDetailPopup::OnEnable() {
    rewardToken_ = AdsManager::rewardUser.Subscribe([this](RewardType reward) {
        if (reward == RewardType::ActivityDetailPopup) RewardUserOnVideo();
    });
}

void ActivityDetailPopup::OnDisable() {
    if (rewardToken_) AdsManager::rewardUser.Unsubscribe(rewardToken_);
    rewardToken_ = 0;
}

// The panel is filled before CallNextAtStart may press button 0, because that press can overwrite
// the selectionDetail the fill reads. Each handler keeps its button's index, so allButtons must
// keep its order from here on.
void ActivityDetailPopup::Start() {
    FillPanel();
    for (std::size_t i = 0; i < allButtons.size(); ++i)
        if (engine::Button* b = allButtons[i].button.Get())
            b->onClick.Subscribe([this, i] { OnClickButton(static_cast<std::int32_t>(i)); });
    if (engine::Button* close = closeButton.Get()) close->onClick.Subscribe([this] { OnClickClose(); });
    // Takes the same path as a real click, so button 0 still charges its price if it has one.
    if (CallNextAtStart && !allButtons.empty()) OnClickButton(0);
    if (type == PanelType::ActivityComplete) {
        PlayEffect(SoundNames::ACTIVITYCOMPLETE);
        if (AdsManager* ads = Reach(AdsManager::Instance)) {
            ++ads->activityShowCount;
            ads->ShowCPOnLevelEnd();
        }
    }
}

void ActivityDetailPopup::FillPanel() {
    const auto record = completionData();
    if (!record) return;
    switch (type) {
        case PanelType::ActivityComplete: {
            WriteRewardTexts(*record);
            auto title = Constants::activityTitle.find(record->selectionDetail);
            if (title != Constants::activityTitle.end())
                if (engine::Text* t = PopupTitle.Get()) t->text = Upper(title->second);
            auto detail = Constants::activityDescription.find(record->selectionDetail);
            if (detail != Constants::activityDescription.end() && !detail->second.empty())
                if (engine::Text* d = PopupDetail.Get()) {
                    d->text = detail->second;
                    d->gameObject()->SetActive(true);
                }
            break;
        }
        case PanelType::GameEnd: {
            isWin = record->isWin;
            if (engine::GameObject* win = WinPanel.Get()) win->SetActive(isWin);
            if (engine::GameObject* lose = LosePanel.Get()) lose->SetActive(!isWin);
            // The ratio changes sign before the texts are written because they pass it to
            // GetRatioData: 2 becomes -2. The change stays in the shared record, so running this
            // branch twice on one loss would turn the sign back.
            if (isWin) PlayEffect(SoundNames::LOTTERYJACKPOT);
            else record->winRatio = -record->winRatio;
            // Must come before the coins are cleared below; with 0 coins the coin group would be
            // hidden on a loss.
            WriteRewardTexts(*record);
            // A lost stake was paid when the ticket was bought, so the report carries no coins
            // for it; a won prize stays in the record and is paid with the report.
            if (!isWin) record->Coins = 0;
            if (ActivityMenuSystem* host = menuSystem.Get()) host->OnActivityComeleted(false);
            break;
        }
        case PanelType::Normal:
            if (engine::Text* t = PopupTitle.Get()) t->text = Upper(record->selectionDetail);
            break;
    }
}

void ActivityDetailPopup::WriteRewardTexts(MiniGameCompletionData& record) {
    for (const auto& [kind, ref] : rewardText) {
        engine::Text* text = ref.Get();
        if (!text) continue;
        engine::GameObject* group = GroupOf(text);
        // Energy is shown as a cost with its sign flipped, so 10 reads "-10". Its group stays
        // visible at zero, unlike the rewards below.
        if (kind == TextFiledTypes::Energy) {
            text->text = record.Energy == 0 ? "0" : std::to_string(-record.Energy);
            group->SetActive(true);
            continue;
        }
        std::int32_t amount = 0;
        std::int32_t shown = 0;
        switch (kind) {
            case TextFiledTypes::Health: amount = record.Health; break;
            case TextFiledTypes::Happiness: amount = record.Happiness; break;
            case TextFiledTypes::Family: amount = record.Family; break;
            case TextFiledTypes::Coins: amount = record.Coins; break;
            case TextFiledTypes::XP: amount = record.XP; break;
            default: break;
        }
        // XP is shown as stored; the win ratio applies to health, happiness, family and coins.
        shown = kind == TextFiledTypes::XP ? amount : MiniGameCompletionData::GetRatioData(amount, record.winRatio);
        if (amount == 0) {
            group->SetActive(false);
            continue;
        }
        group->SetActive(true);
        text->text = (shown > 0 ? "+" : "") + std::to_string(shown);
        // Pop in one after another, in the order the groups stand.
        const float delay = 0.3f + 0.1f * static_cast<float>(group->transform()->GetSiblingIndex());
        // Starts almost at nothing and grows to full size. The group at sibling index 2 waits 0.3
        // + 0.2 = 0.5 s and is done at 0.75 s, whatever the time scale.
        group->transform()->SetLocalScale(glm::vec3(0.01f));
        engine::Tween::Scale(group->transform(), glm::vec3(1.0f), 0.25f)
            .SetDelay(delay)
            .SetEase(engine::Ease::BackOut)
            .SetIgnoreTimeScale();
    }
}

// Remembers the choice before looking at its price, since OnNext and the video reward both read
// currentBtn. For gems and coins the balance test comes first, so a refused click logs nothing,
// spends nothing and does not reach OnNext.
void ActivityDetailPopup::OnClickButton(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= allButtons.size()) return;
    PlayEffect(SoundNames::BUTTONCLICK);
    currentBtn = index;
    const ActivityDetailPopupBtn& btn = allButtons[static_cast<std::size_t>(index)];
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    switch (btn.unlockType) {
        case UnlockType::Gems:
            if (!stats || stats->gems() < btn.Amount) return;
            if (GAManager* ga = Reach(GAManager::Instance))
                ga->LogResourceEvent(true, GAManager::CurrencyType::Gems, static_cast<float>(btn.Amount),
                                     GAManager::ItemType::Activity, CurrentActivityName());
            stats->IncreaseDecreaseGems(-btn.Amount);
            OnNext();
            return;
        case UnlockType::Video:
            // OnNext is not called here: the popup waits for the reward event, and without one it
            // stays where it is.
            if (AdsManager* ads = Reach(AdsManager::Instance)) ads->ShowRewardedVideo(RewardType::ActivityDetailPopup);
            return;
        case UnlockType::Coins: {
            if (!stats || stats->coins() < btn.Amount) return;
            if (GAManager* ga = Reach(GAManager::Instance))
                ga->LogResourceEvent(true, GAManager::CurrencyType::Coins, static_cast<float>(btn.Amount),
                                     GAManager::ItemType::Activity, CurrentActivityName());
            stats->IncreaseDecreaseCoins(-btn.Amount);
            if (const auto record = completionData()) {
                const bool one = btn.Name == "Buy1Ticket";
                if (one || btn.Name == "Buy10Ticket") {
                    const int draw = engine::Random::Range(0, 100);
                    // One ticket wins on the single value 33, ten tickets on the ten values 0 to
                    // 9. A win stores 10000 coins; a losing ticket priced 50 stores -50, the stake
                    // already taken above. This is set before OnNext so the record holds the
                    // result when the menu moves on.
                    record->isWin = one ? draw == 33 : draw < 10;
                    record->Coins = record->isWin ? kJackpot : -btn.Amount;
                }
            }
            OnNext();
            return;
        }
        case UnlockType::Free: OnNext(); return;
    }
}

// A multiplier of 0 or an empty name keeps the record's earlier value, so a plain button does not
// wipe a choice made before. The record is written before Next so that the following state can
// read it.
void ActivityDetailPopup::OnNext() {
    if (currentBtn < 0 || static_cast<std::size_t>(currentBtn) >= allButtons.size()) return;
    const ActivityDetailPopupBtn& btn = allButtons[static_cast<std::size_t>(currentBtn)];
    if (const auto record = completionData()) {
        if (btn.rewardMultiplier > 0) record->rewardMultiplier = btn.rewardMultiplier;
        if (!btn.Name.empty()) record->selectionDetail = btn.Name;
    }
    if (ActivityMenuSystem* host = menuSystem.Get()) host->Next(btn.stateIndex);
}

void ActivityDetailPopup::RewardUserOnVideo() {
    // Only the popup whose video button asked for the video goes on.
    if (currentBtn < 0 || static_cast<std::size_t>(currentBtn) >= allButtons.size() ||
        allButtons[static_cast<std::size_t>(currentBtn)].unlockType != UnlockType::Video)
        return;
    ActivityActionManager* launcher = Reach(ActivityActionManager::Instance);
    const auto activity = launcher ? launcher->currentActivity() : nullptr;
    AdsManager* ads = Reach(AdsManager::Instance);
    if (ads && ads->activityShowCount > 1 && activity && (activity->Id == 3 || activity->Id == 8))
        ads->activityShowCount = 1;
    OnNext();
}

void ActivityDetailPopup::OnClickClose() {
    PlayEffect(SoundNames::BUTTONCLICK);
    if (!UserPrefs::isTutorialFinished) Seams::TutorialNext();
    ActivityMenuSystem* host = menuSystem.Get();
    // Reports before Previous leaves this screen. A game-end popup has already reported while
    // filling, so only the activity-complete role reports here.
    if (type == PanelType::ActivityComplete) {
        if (host) host->OnActivityComeleted(false);
        if (AdsManager* ads = Reach(AdsManager::Instance)) ads->ShowAdOnActivityComplete();
    }
    if (host) host->Previous();
    if (AdsManager* ads = Reach(AdsManager::Instance)) ads->HideCP();
}

}  // namespace game
