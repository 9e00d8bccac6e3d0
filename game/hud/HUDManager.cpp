// The HUD's stat display: refresh, easing, the energy bar's drain and countdown, visibility.
#include "game/hud/HUDManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/stats/PlayerStatsManager.h"

namespace game {
namespace {
// A maximum of zero or less gives an empty bar instead of a division by zero. The result is not
// clamped: 50 of 200 gives 0.25, 250 of 200 gives 1.25.
float Share(float value, std::int32_t maximum) { return maximum > 0 ? value / static_cast<float>(maximum) : 0.0f; }

// Text that does not start with a number reads as 0, and so does a missing label.
float ParseNumber(const engine::Text* text) {
    if (!text) return 0;
    return std::strtof(text->text.c_str(), nullptr);
}

std::string Whole(float value) { return std::to_string(static_cast<long long>(std::llround(value))); }

void SetFill(engine::Image* image, float value) {
    if (image) image->fillAmount = value;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Moves a bar towards its target; true while it still moves.
bool EaseBar(engine::Image* bar, float target, float k) {
    if (!bar || bar->fillAmount == target) return false;
    // Covers the fraction k of the remaining gap: from 0.2 towards 0.6 with k = 0.1 the fill
    // becomes 0.24. Such steps only shrink, so the snap below 0.001 is what makes fill and target
    // equal and lets the easing end.
    float fill = bar->fillAmount + (target - bar->fillAmount) * k;
    if (std::fabs(target - fill) < 0.001f) fill = target;
    bar->fillAmount = fill;
    return bar->fillAmount != target;
}
}  // namespace

namespace {
// A hook that calls `op` on the registered HUD (the last one created).
template <typename... Args>
std::function<void(Args...)> OnHud(void (HUDManager::*op)(Args...)) {
    // The HUD is looked up at each call, not when the hook is made, so the hook does nothing if
    // none is registered.
    return [op](Args... args) {
        if (HUDManager* hud = HUDManager::Instance.Get()) (hud->*op)(args...);
    };
}

// EmptyHooks has to clear the same slots; a hook added here needs its line there too.
void FillHooks() {
    Seams::updatePlayerStatsUI = OnHud(&HUDManager::UpdatePlayerStatsUI);
    Seams::emptyXpBar = OnHud(&HUDManager::EmptyXpBar);
    Seams::updateOpenedPanels = OnHud(&HUDManager::UpdateOpenedPanels);
    Seams::modifyActiveEventsCount = OnHud(&HUDManager::ModifyActiveEventsCount);
    // Written out because this hook returns a result, while OnHud wraps void methods; without a
    // HUD the answer is false.
    Seams::onTaskButtonClick = [](const std::string& task, bool toggleMenu) {
        HUDManager* hud = HUDManager::Instance.Get();
        return hud && hud->OnTaskButtonClick(task, toggleMenu);
    };
    Seams::disableActiveTaskPanel = OnHud(&HUDManager::DisableActiveTaskPanel);
    Seams::onClickBtn = OnHud<const std::string&>(&HUDManager::OnClickBtn);
    Seams::modifyActiveJobsCount = OnHud(&HUDManager::ModifyActiveJobsCount);
    Seams::activateEventsTutorial = OnHud(&HUDManager::ActivateEventsTutorial);
    Seams::deactivateEventsTutorial = OnHud(&HUDManager::DeactivateEventsTutorial);
    Seams::enableHud = OnHud(&HUDManager::EnableHud);
    Seams::setHudInteractable = [](bool interactable) {
        if (HUDManager* hud = HUDManager::Instance.Get())
            interactable ? hud->EnableInteractbaleHUD() : hud->DisableInteractbaleHUD();
    };
}

void EmptyHooks() {
    Seams::updatePlayerStatsUI = nullptr;
    Seams::emptyXpBar = nullptr;
    Seams::updateOpenedPanels = nullptr;
    Seams::modifyActiveEventsCount = nullptr;
    Seams::onTaskButtonClick = nullptr;
    Seams::disableActiveTaskPanel = nullptr;
    Seams::onClickBtn = nullptr;
    Seams::modifyActiveJobsCount = nullptr;
    Seams::activateEventsTutorial = nullptr;
    Seams::deactivateEventsTutorial = nullptr;
    Seams::enableHud = nullptr;
    Seams::setHudInteractable = nullptr;
}
}  // namespace

void HUDManager::Awake() {
    Instance = this;
    FillHooks();
}

void HUDManager::OnDestroy() {
    // If a newer HUD has already registered itself, the slot and the hooks belong to it and must
    // survive the end of the old one.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    EmptyHooks();
}

void HUDManager::Start() {
    if (auto* found = Reach(GameManager::Instance)) found->SetGameState(GameState::GAMEPLAY);
    UpdatePlayerStatsUI(true);
    // For these three seconds isFirstTime makes EnergyFillerRoutine set the energy bar directly,
    // without the drain.
    Invoke("NotFirstTime", 3.0f, &HUDManager::NotFirstTime);
}

void HUDManager::NotFirstTime() { isFirstTime = false; }

// Turns the eased fill back into points, so the number climbs with the bar: 0.25 at 400 needed
// gives "100/400". Without a stats manager it counts as level 1.
std::string HUDManager::XpLine(float fill) const {
    PlayerStatsManager* p = Reach(PlayerStatsManager::Instance);
    const std::int32_t needed = Constants::xpTarget() * (p ? p->level() : 1);
    return Whole(fill * static_cast<float>(needed)) + "/" + std::to_string(needed);
}

void HUDManager::UpdatePlayerStatsUI(bool firstTime) {
    PlayerStatsManager* p = Reach(PlayerStatsManager::Instance);
    if (!p) return;
    const std::int32_t needed = Constants::xpTarget() * p->level();
    StartRoutine(EnergyFillerRoutine());

    const float health = Share(static_cast<float>(p->health), Constants::maxHealth());
    const float happiness = Share(static_cast<float>(p->happiness), Constants::maxHappiness());
    const float family = Share(static_cast<float>(p->family), Constants::maxFamily());
    const float xp = needed > 0 ? static_cast<float>(p->xp()) / static_cast<float>(needed) : 0.0f;
    // The first refresh writes bars and labels straight to their values. This must come before the
    // labels are parsed and the bars compared below, so that nothing eases or pulses on opening.
    if (firstTime) {
        SetFill(healthFiller.Get(), health);
        SetFill(happinessFiller.Get(), happiness);
        SetFill(familyFiller.Get(), family);
        SetFill(xpFiller.Get(), xp);
        SetText(levelText.Get(), "LVL:" + std::to_string(p->level()));
        SetText(xpText.Get(), std::to_string(p->xp()) + "/" + std::to_string(needed));
        SetText(coinsText.Get(), std::to_string(p->coins()));
        SetText(gemsText.Get(), std::to_string(p->gems()));
    }
    displayHealth = health;
    displayHappiness = happiness;
    displayFamily = family;
    displayXp = xp;
    displayCoin = static_cast<float>(p->coins());
    displayGems = static_cast<float>(p->gems());
    // The easing starts from the number on screen, so a change that arrives while a counter still
    // runs carries on from there without a jump.
    currentCoin = ParseNumber(coinsText.Get());
    currentGems = ParseNumber(gemsText.Get());

    SetText(energyText.Get(), std::to_string(p->energy()) + "/" + std::to_string(Constants::maxEnergy()));
    SetText(levelText.Get(), "LVL:" + std::to_string(p->level()));

    // The relation bars are set at once; Update eases only the health, happiness, family and
    // experience bars and the two counters.
    SetFill(husbandFiller.Get(), Share(static_cast<float>(p->husbandRelation()), Constants::maxHusbandRelation()));
    SetFill(sonFiller.Get(), Share(static_cast<float>(p->sonRelation()), Constants::maxSonRelation()));
    SetFill(grandpaFiller.Get(), Share(static_cast<float>(p->grandpaRelation()), Constants::maxGrandpaRelation()));
    SetFill(grandmaFiller.Get(), Share(static_cast<float>(p->grandmaRelation()), Constants::maxGrandmaRelation()));

    auto differs = [](const engine::Ref<engine::Image>& bar, float target) { return bar && bar->fillAmount != target; };
    if (differs(healthFiller, displayHealth)) PlacePulse(healthAnimator.Get());
    if (differs(happinessFiller, displayHappiness)) PlacePulse(happinessAnimator.Get());
    if (differs(familyFiller, displayFamily)) PlacePulse(familyAnimator.Get());
    if (differs(xpFiller, displayXp) || currentCoin != displayCoin || currentGems != displayGems)
        PlacePulse(headerAnimator.Get());
    // Set without checking for a difference; Update clears them again as soon as it finds nothing
    // left to move.
    barsMoving_ = countersMoving_ = true;
}

void HUDManager::PlacePulse(engine::ScaleTween* tween) {
    if (!tween) return;
    // Stopping first lets a change that comes during a pulse start it over.
    tween->Stop();
    tween->PlayForward();
}

// Leaves displayXp as it is, so the bar then climbs from empty to the current target.
void HUDManager::EmptyXpBar() {
    SetFill(xpFiller.Get(), 0);
    barsMoving_ = true;
}

void HUDManager::Update() {
    // The busy flag hides the HUD while the mother acts.
    const bool busy = IsPlayerBusy();
    if (hudGroup) {
        // Comparing the present look with the flag means the group is written only when the two
        // disagree. It also gives the flag the last word: a HUD hidden by call while she is not
        // busy is shown again by the next Update.
        const bool hidden = hudGroup->alpha == 0.0f && !hudGroup->interactable;
        if (busy && !hidden) DisableInteractbaleHUD();
        else if (!busy && hidden) EnableInteractbaleHUD();
    }

    const float dt = engine::Time::deltaTime();
    if (barsMoving_) {
        // At 60 frames a second k is about 0.033. The cap at 1 keeps a long frame from
        // overshooting: 0.7 s would otherwise give 1.4.
        const float k = std::min(1.0f, 2.0f * dt);
        bool moving = EaseBar(healthFiller.Get(), displayHealth, k);
        // The non-short-circuit operator matters here, since each bar must be eased even when an
        // earlier one still moves.
        moving |= EaseBar(happinessFiller.Get(), displayHappiness, k);
        moving |= EaseBar(familyFiller.Get(), displayFamily, k);
        const bool xpMoving = xpFiller && xpFiller->fillAmount != displayXp;
        if (xpMoving) {
            EaseBar(xpFiller.Get(), displayXp, k);
            SetText(xpText.Get(), XpLine(xpFiller->fillAmount));
        }
        barsMoving_ = moving || xpMoving;
    }
    if (countersMoving_) {
        const float k = std::min(1.0f, dt * lerpSpeed);
        auto ease = [k](float& shown, float target, engine::Text* text) {
            if (shown == target) return false;
            // Counters move in whole numbers, so near the target a step can round to nothing; the
            // next line then jumps to the end. With k = 0.1 and target 200, 100 becomes 110, but
            // 196 gives 196.4, rounds back to 196 and is set to 200.
            const float next = std::round(shown + (target - shown) * k);
            shown = std::fabs(next - shown) < 0.01f ? target : next;
            SetText(text, Whole(shown));
            return shown != target;
        };
        // Both results are taken before they are combined, so moving coins do not hold back the
        // gems.
        const bool coins = ease(currentCoin, displayCoin, coinsText.Get());
        const bool gems = ease(currentGems, displayGems, gemsText.Get());
        countersMoving_ = coins || gems;
    }
}

float HUDManager::EnergyEffectX(float fill) const {
    // The glow rides on the bar's end: the bar's own width replaces a fixed geometry.
    if (!energyFiller) return 0;
    // Half a fill on a bar 300 wide puts the glow at 150.
    return fill * energyFiller->rectTransform()->size().x;
}

void HUDManager::SetCountdown() {
    PlayerStatsManager* p = Reach(PlayerStatsManager::Instance);
    engine::Text* text = remainingEnergyIncreaseTimeText.Get();
    if (!p || !text) return;
    const bool full = energyFiller && energyFiller->fillAmount >= 1.0f;
    text->gameObject()->SetActive(!full);
    if (full) return;
    // A negative remainder shows as 00:00, and 125 seconds show as 02:05. Minutes wrap at 100,
    // which keeps the line at five characters.
    const int total = std::max(0, static_cast<int>(p->currentRemainingEnergyIncreasingTime));
    char line[16];
    std::snprintf(line, sizeof line, "%02d:%02d", (total / 60) % 100, total % 60);
    text->text = line;
}

engine::Routine HUDManager::EnergyFillerRoutine() {
    PlayerStatsManager* p = Reach(PlayerStatsManager::Instance);
    if (!p || !energyFiller) co_return;
    // At least 1, because the fill is computed by dividing by it.
    const std::int32_t maxEnergy = std::max(1, Constants::maxEnergy());
    const float newEnergy = static_cast<float>(p->energy());
    // The old energy is read back from the bar itself. The small subtraction absorbs float error:
    // a product of 7.00001 would otherwise round up to 8.
    const float oldEnergy = std::ceil(energyFiller->fillAmount * static_cast<float>(maxEnergy) - 1e-4f);
    auto moveGlow = [this](float fill) {
        if (!energyBarEffect) return;
        engine::RectTransform* rt = engine::RectTransform::Of(energyBarEffect.Get());
        if (rt) rt->anchoredPosition.x = EnergyEffectX(fill);
    };
    // A loss of one point or a gain skips the drain: from 10 to 9 the bar is simply set, from 10
    // to 8 it drains.
    if (!(newEnergy + 1 >= oldEnergy || isFirstTime)) {
        if (energyBarEffect) {
            moveGlow(energyFiller->fillAmount);
            energyBarEffect->SetActive(true);
        }
        co_await engine::WaitForSeconds(0.5f);
        // The refill is halted so that it does not run during the drain; it is started again below
        // once the drain is over.
        if (PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance)) stats->StopEnergyIncreasingCoroutine();
        float stepped = oldEnergy;
        while (energyFiller) {
            // One point takes five frames. The loop ends just below the new energy, and the exact
            // fill set at the end corrects that.
            stepped -= 0.2f;
            energyFiller->fillAmount = stepped / static_cast<float>(maxEnergy);
            moveGlow(energyFiller->fillAmount);
            if (stepped < newEnergy) break;
            co_await engine::WaitForNextFrame{};
        }
        co_await engine::WaitForSeconds(0.5f);
    }
    // Fetched again because the manager or the bar may have gone while the routine was waiting.
    p = PlayerStatsManager::Instance;
    if (!p || !energyFiller) co_return;
    p->StartEnergyIncreasingCoroutine();
    energyFiller->fillAmount = static_cast<float>(p->energy()) / static_cast<float>(maxEnergy);
    if (energyBarEffect) energyBarEffect->SetActive(false);
    SetCountdown();
}

// Switches only the canvas, so this component goes on updating and the group's own alpha and input
// flags keep their values.
void HUDManager::EnableHud(bool isActive) {
    engine::GameObject* root = hudGroup ? hudGroup->gameObject() : gameObject();
    if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->SetEnabled(isActive);
}

void HUDManager::EnableInteractbaleHUD() {
    if (!hudGroup) return;
    hudGroup->alpha = 1;
    hudGroup->interactable = true;
    hudGroup->blocksRaycasts = true;
}

// Alpha and interactable must change together, since Update recognises a hidden HUD by both.
// Giving up raycasts as well lets taps pass through the invisible HUD.
void HUDManager::DisableInteractbaleHUD() {
    if (!hudGroup) return;
    hudGroup->alpha = 0;
    hudGroup->interactable = false;
    hudGroup->blocksRaycasts = false;
}

}  // namespace game
